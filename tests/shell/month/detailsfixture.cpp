/*
 * Opens a month window over a test session, with its own settings store, and waits until the
 * window and its details panel have started. The tests then let posted events run with Spin and
 * find a person's row by annex with RowOf.
 */
#include "shell/month/detailsfixture.h"

#include <QCoreApplication>
#include <QSplitter>
#include <utility>

#include "model/sysbo.h"
#include "opf/dm.h"
#include "shell/monthdetails/grdetailswnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "views/monthgrid/monthfixture.h"

namespace qor::test {

std::unique_ptr<TFKuuGraafikWnd> DetailsPanelTest::OpenMonth(DmSession& s, int filterID, TGraafikuVaade view, int year,
                                                             int month,
                                                             std::shared_ptr<vix::lib::TSetupStore> keptStore) {
  userSession.DataManager = s.dm;
  store = keptStore ? std::move(keptStore) : std::make_shared<vix::lib::TSetupStore>();
  userSession.SetupStoreProvider = [kept = store] { return kept; };
  auto w = std::make_unique<TFKuuGraafikWnd>(s.dm->SystemManager()->GetSystemSetup());
  w->resize(1280, 800);
  w->SetMonth(year, month);
  w->ApplyView(view, gdiTime);
  w->SetFilter(FilterOf(s, filterID));
  w->show();
  // Starting goes on after show(), so the splitter is sized only once both parts are ready; 880
  // and 400 share the 1280 width.
  SpinUntil([&] { return w->IsInitialized() && w->Details->IsInitialized(); });
  w->SplitGr_Details->setSizes({880, 400});
  Spin();
  return w;
}

void DetailsPanelTest::Spin() {
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

int DetailsPanelTest::RowOf(TFKuuGraafikWnd& w, int annexID) {
  TMonthGridModel& grid = w.Model().Grid();
  for (int r = 0; r < grid.rowCount(); ++r)
    if (const auto bo =
            std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(grid.Source()->GetRowBO(grid.RecordOf(r)));
        bo && bo->GetID() == annexID)
      return r;
  return -1;
}

}  // namespace qor::test
