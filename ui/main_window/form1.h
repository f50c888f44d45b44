// TForm1: the main window. Its stored layout (form1_layout.h) holds the page control with one
// page per page-table row, the browser panes on them and the about page's controls, then
// ApplicationEvents1 and the skin engine suiSkinEngine1; loading it points the members below
// at those components and binds the two handlers.
#pragma once

#include <string_view>

#include "platform/common/application_events.h"
#include "platform/common/tag_msg.h"
#include "platform/form.h"
#include "platform/layout/layout_loader.h"
#include "platform/page_control.h"
#include "platform/skin_engine.h"
#include "platform/static_controls.h"
#include "platform/web_browser.h"

class TForm1 : public TForm {
 public:
  // Loads the stored layout; the application object does the rest.
  explicit TForm1(TComponent* Owner);

  TPageControl* PageControl1 = nullptr;
  TTabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
            *TabSheet5 = nullptr, *TabSheet6 = nullptr, *TabSheet7 = nullptr, *TabSheet8 = nullptr,
            *TabSheet9 = nullptr;
  TWebBrowser *WebBrowser1 = nullptr, *WebBrowser2 = nullptr, *WebBrowser3 = nullptr,
              *WebBrowser4 = nullptr, *WebBrowser5 = nullptr, *WebBrowser6 = nullptr,
              *WebBrowser7 = nullptr, *WebBrowser8 = nullptr;
  TGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr;
  TStaticText *StaticText1 = nullptr, *StaticText2 = nullptr;
  TLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
         *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr,
         *Label10 = nullptr;
  TApplicationEvents* ApplicationEvents1 = nullptr;
  TsuiSkinEngine* suiSkinEngine1 = nullptr;

  // The creation handler: every pane opens its start address (ui/panes/start_up_navigation.h).
  void FormCreate(TObject* Sender);
  // The context-click filter: right-button messages aimed inside WebBrowser1 are handled, so
  // the loop drops them (ui/panes/context_click_filter.h).
  void ApplicationEvents1Message(tagMSG& Msg, bool& Handled);

  // Components by their layout names, for those without a member (a page added to the page
  // table, say); throw std::out_of_range for a name the layout lacks.
  TTabSheet& Page(std::string_view name) const;
  TWebBrowser& Pane(std::string_view name) const;

 private:
  // The members above and the two handlers, by the names the layout gives them.
  verbolo::LayoutBindings Bindings();
};

extern TForm1* Form1;
