#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vix::lib {
class ISetupStore;
}

namespace qor {

class TBOSysSetup;
class TUserOptions;

// The keys of the section "UserOptions" that the options dialog writes.
const QStringList& OptionsDialogKeys();

// Colour options and the colour combos: a combo's default entry (clNone) stands for either
// special value. A stored special value is shown as the default entry and kept when the
// default entry is left chosen; choosing the default entry over a colour writes
// kColorDefault (the control's own colour).
std::int32_t ShownOptionColor(std::int32_t stored);
std::int32_t WrittenOptionColor(std::int32_t shown, std::int32_t stored);

// A copy of what the options dialog may change, taken when it opens: the dialog's keys of
// the user's section "UserOptions" (every kind of value under each name), the user's viewer
// programs, and the system settings' remote-support host and port, idle time-out, auto-lock
// and keep-logs months and log switch. Restore puts exactly these back, so that everything
// else in the user's settings store (window layouts written earlier in the session, other
// options) stays as it is.
class TOptionsCopy {
 public:
  TOptionsCopy(std::shared_ptr<vix::lib::ISetupStore> userStore, TUserOptions& options, TBOSysSetup& setup);
  void Restore();

 private:
  struct TValue {
    QString Name;
    std::optional<std::int32_t> Int;
    std::optional<QString> Str;
    std::optional<bool> Bool;
    std::optional<QByteArray> Bin;
  };
  std::shared_ptr<vix::lib::ISetupStore> section_;
  TUserOptions& options_;
  TBOSysSetup& setup_;
  std::vector<TValue> values_;
  QString htmView_, pdfView_, host_, port_;
  std::uint32_t idle_ = 0;
  std::uint16_t autoLock_ = 0, keepLogs_ = 0;
  bool logGr_ = false;
};

}  // namespace qor
