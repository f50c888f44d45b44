/*
 * Ties the main window's class to its stored layout. The constructor hands the loader a set of
 * bindings that link layout names to member pointers and to the two event handlers. Once bound,
 * FormCreate sends the panes to their start addresses, and the message handler marks context
 * clicks inside the first pane as handled. Page and Pane look components up by name instead, so
 * they also reach those that have no member.
 */
#include "ui/main_window/form1.h"

#include <stdexcept>
#include <string>

#include "ui/main_window/form1_layout.h"
#include "ui/panes/context_click_filter.h"
#include "ui/panes/pane_table.h"
#include "ui/panes/start_up_navigation.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner)
    : TForm(Owner, verbolo::Form1Layout().name, verbolo::Form1Layout().properties) {
  // Loading runs in the body, after the members' nullptr initialisers, so those cannot wipe out
  // the pointers it stores.
  verbolo::LoadFormLayout(*this, verbolo::Form1Layout(), Bindings());
}

verbolo::LayoutBindings TForm1::Bindings() {
  verbolo::LayoutBindings bindings;
  // Each string has to match the component's name in the layout. A component member added to the
  // class needs its own entry here, or it stays null.
  bindings.Member("PageControl1", PageControl1)
      .Member("TabSheet1", TabSheet1)
      .Member("TabSheet2", TabSheet2)
      .Member("TabSheet3", TabSheet3)
      .Member("TabSheet4", TabSheet4)
      .Member("TabSheet5", TabSheet5)
      .Member("TabSheet6", TabSheet6)
      .Member("TabSheet7", TabSheet7)
      .Member("TabSheet8", TabSheet8)
      .Member("TabSheet9", TabSheet9)
      .Member("WebBrowser1", WebBrowser1)
      .Member("WebBrowser2", WebBrowser2)
      .Member("WebBrowser3", WebBrowser3)
      .Member("WebBrowser4", WebBrowser4)
      .Member("WebBrowser5", WebBrowser5)
      .Member("WebBrowser6", WebBrowser6)
      .Member("WebBrowser7", WebBrowser7)
      .Member("WebBrowser8", WebBrowser8)
      .Member("GroupBox1", GroupBox1)
      .Member("GroupBox2", GroupBox2)
      .Member("GroupBox3", GroupBox3)
      .Member("StaticText1", StaticText1)
      .Member("StaticText2", StaticText2)
      .Member("Label2", Label2)
      .Member("Label3", Label3)
      .Member("Label4", Label4)
      .Member("Label5", Label5)
      .Member("Label6", Label6)
      .Member("Label7", Label7)
      .Member("Label8", Label8)
      .Member("Label9", Label9)
      .Member("Label10", Label10)
      .Member("ApplicationEvents1", ApplicationEvents1)
      .Member("suiSkinEngine1", suiSkinEngine1)
      .NotifyHandler("FormCreate", [this](TObject* Sender) { FormCreate(Sender); })
      .MessageHandler("ApplicationEvents1Message", [this](tagMSG& Msg, bool& Handled) {
        // Handled is passed on by reference, so what the handler sets reaches the caller.
        ApplicationEvents1Message(Msg, Handled);
      });
  return bindings;
}

void TForm1::FormCreate(TObject*) {
  // Panes are resolved by name through Pane, so a table row works without a member of its own, but
  // a name that the form lacks throws out_of_range.
  verbolo::OpenStartAddresses(verbolo::kPaneTable,
                              [this](std::string_view name) -> TWebBrowser& { return Pane(name); });
}

void TForm1::ApplicationEvents1Message(tagMSG& Msg, bool& Handled) {
  // Handled is only ever raised here; for other messages it keeps the value it came with.
  // WebBrowser1 is dereferenced, so it must be bound before messages arrive.
  if (verbolo::IsContextClickInside(*WebBrowser1, Msg)) Handled = true;
}

namespace {
// The component of that name and class that the form owns.
template <class T>
T& Owned(const TComponent& form, std::string_view name, const char* missing) {
  // A missing name and a component of another class both give null, so they end in the same
  // exception: Pane("TabSheet1") throws "No pane named TabSheet1".
  if (auto* component = dynamic_cast<T*>(form.FindComponent(name))) return *component;
  throw std::out_of_range(missing + std::string(name));
}
}  // namespace

TTabSheet& TForm1::Page(std::string_view name) const {
  return Owned<TTabSheet>(*this, name, "No page named ");
}

TWebBrowser& TForm1::Pane(std::string_view name) const {
  return Owned<TWebBrowser>(*this, name, "No pane named ");
}
