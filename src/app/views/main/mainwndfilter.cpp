/*
 * Connects the filter editor to the month window, which holds the filter itself: reads go to the
 * window, and a new filter is set there according to its view kind. In the gvPlaan view a filter
 * is first run and narrowed to a single contract.
 */
#include "views/main/mainwndfilter.h"

#include "model/bofilter.h"
#include "model/ids.h"
#include "opf/questions.h"
#include "views/base/mainwndui.h"
#include "views/base/qorutils.h"
#include "views/month/kuugraafikwnd.h"

namespace qor {

TMainWndFilter::TMainWndFilter(IKuuGraafikWnd& month, vix::opf::IOPF& dm, IMainWndUI& ui, std::function<QDate()> today)
    : TFilterEditModel(dm, ui, std::move(today)), month_(month), mainUI_(ui) {}

IBOFilter TMainWndFilter::Current() const { return month_.GetFilter(); }

bool TMainWndFilter::Show(const IBOFilter& filter) {
  switch (month_.GetViewKind()) {
    case gvVahetus:
    case gvTootaja:
    case gvSnapshots:
      month_.SetFilter(filter);
      return true;
    case gvPlaan: {
      // One contract at a time: the only one found, or the one the user picks.
      const vix::opf::IAnyBOList found = RunFilterWithParams(
          filter->CreateFilter(), [this](vix::opf::TFilterParameterList& p) { return mainUI_.AskFilterParams(p); });
      // A null list and an empty one end alike, with the message and the month's filter unchanged.
      if (!found || found->GetCount() == 0) {
        mainUI_.Questions().Message(QStringLiteral("Tingimusele vastavaid töölepinguid ei ole."));
        return false;
      }
      // A single match skips the pick list.
      const vix::opf::IBaseBO one = found->GetCount() == 1 ? found->GetItem(0) : mainUI_.PickFromList(found);
      if (!one) return false;
      // The month gets a filter for the chosen contract, not the one passed in.
      month_.SetFilter(FilterForContract(dm_, one));
      return true;
    }
    default:
      return false;
  }
}

vix::opf::TFilterParameterList TMainWndFilter::ShownParams() const { return month_.GetFilterParams(); }

int TMainWndFilter::ChoiceClassId() const { return month_.GetViewKind() == gvPlaan ? cid::IBOToolepinguLisa : -1; }

void TMainWndFilter::ParamsAsked() { month_.RefreshGrid(); }

}  // namespace qor
