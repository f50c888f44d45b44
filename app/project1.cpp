#include "app/project1.h"

#include "app/application_title.h"
#include "platform/application.h"
#include "platform/text_encoding.h"
#include "ui/main_window/form1.h"

void Project1() {
  Application->Initialize();
  Application->SetTitle(DecodeGbk(app_title::kGbk));
  Application->CreateForm(Form1);
  Application->Run();
}
