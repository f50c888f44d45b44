// TForm1: the main window. Its layout holds the page control with the nine pages of the page
// table, the eight browser panes and the about page, then ApplicationEvents1 and the skin
// engine suiSkinEngine1.
#pragma once

#include <string_view>

#include "platform/common/application_events.h"
#include "platform/common/tag_msg.h"
#include "platform/form.h"
#include "platform/page_control.h"
#include "platform/skin_engine.h"
#include "platform/static_controls.h"
#include "platform/web_browser.h"

class TForm1 : public TForm {
 public:
  // Creates the layout's components in their order; the application object does the rest.
  explicit TForm1(TComponent* Owner);

  TPageControl* PageControl1;
  TTabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7,
      *TabSheet8, *TabSheet9;
  TWebBrowser *WebBrowser1, *WebBrowser2, *WebBrowser3, *WebBrowser4, *WebBrowser5,
      *WebBrowser6, *WebBrowser7, *WebBrowser8;
  TGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
  TStaticText *StaticText1, *StaticText2;
  TLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
  TApplicationEvents* ApplicationEvents1;
  TsuiSkinEngine* suiSkinEngine1;

  // The creation handler: every pane opens its start address (ui/panes/start_up_navigation.h).
  void FormCreate(TObject* Sender);
  // The context-click filter: right-button messages aimed inside WebBrowser1 are handled, so
  // the loop drops them (ui/panes/context_click_filter.h).
  void ApplicationEvents1Message(tagMSG& Msg, bool& Handled);

  // Components by their layout names; throw std::out_of_range for a name the layout lacks.
  TTabSheet& Page(std::string_view name) const;
  TWebBrowser& Pane(std::string_view name) const;

 private:
  void CreatePages();
  // Points the members that name the layout's components at them.
  void BindComponents();
};

extern TForm1* Form1;
