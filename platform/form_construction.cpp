// The steps of a form's construction that follow its constructor, the same on every backend:
// loading done for the form and then each component, the window's handle, the creation
// handler.
#include "platform/form.h"

void TForm::FinishLoading() {
  Loaded();
  for (TComponent* component : Components()) component->Loaded();
  // The window's handle exists from here on.
  Handle();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}
