// The program's entry point: four requests to the application object.
#include "app/application_title.h"
#include "platform/application.h"
#include "platform/program_entry.h"
#include "platform/text_encoding.h"
#include "ui/main_window/form1.h"

void Project1() {
  Application->Initialize();
  Application->SetTitle(verbolo::DecodeGbk(app_title::kGbk));
  Application->CreateForm(Form1);
  Application->Run();
}
