#pragma once
#include <functional>
#include <memory>

#include "lib/setup.h"
#include "lib/timefmt.h"
#include "opf/dm.h"
#include "opf/questions.h"

// What every window takes from the program: set by the main window when the user has
// logged in, read by the base windows. User-interface thread only.
namespace qor {

// Answers the root settings store of this computer's windows, or nullptr.
using TSetupStoreProvider = std::function<std::shared_ptr<vix::lib::ISetupStore>()>;

struct TWindowEnvironment {
  TSetupStoreProvider SetupStoreProvider;  // none: windows neither read nor write settings
  std::shared_ptr<vix::opf::IOPF> DataManager;
  vix::lib::TTimeFormatKind TimeFormat = vix::lib::tfTime;  // the user's option "TimeFmt"
  bool UseDatePickers = false;                              // the user's option "DEC"
  std::shared_ptr<vix::opf::IUserQuestions> Questions;      // none: message boxes
};

// The program's one environment; tests replace its fields and reset it.
TWindowEnvironment& WindowEnvironment();

// The questions interface of the environment, else one that shows message boxes.
vix::opf::IUserQuestions& WindowQuestions();

// The root of this computer's window settings inside a user's settings store: the sub-store
// "GUI." + the host name ("GUI.nemo" without one), created on first use.
std::shared_ptr<vix::lib::ISetupStore> WindowsSetupStore(vix::lib::ISetupStore& userStore);

}  // namespace qor
