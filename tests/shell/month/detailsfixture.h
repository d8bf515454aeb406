#pragma once
// The month window with its details panel shown, for the tests of the panel and its panes.
#include <memory>

#include "lib/setup.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"

namespace qor::test {

class DetailsPanelTest : public WindowTest {
 protected:
  // The month window of `year`/`month` in `view` over the session, showing the saved filter
  // `filterID`, with the details panel shown beside the grid at 1280 x 800 and started; the
  // windows' settings kept in `store` (a new one unless `keptStore` is given).
  std::unique_ptr<TFKuuGraafikWnd> OpenMonth(DmSession& s, int filterID, TGraafikuVaade view = gvVahetus,
                                             int year = 2024, int month = 3,
                                             std::shared_ptr<vix::lib::TSetupStore> keptStore = nullptr);
  // Runs the posted events a few turns.
  static void Spin();
  // The grid row of the annex `annexID` (-1 when none shows it).
  static int RowOf(TFKuuGraafikWnd& w, int annexID);

  std::shared_ptr<vix::lib::TSetupStore> store;
};

}  // namespace qor::test
