/*
 * Takes a snapshot of the settings the options dialog can change and puts it back on request. The
 * constructor reads each key of OptionsDialogKeys together with the viewer programs and system
 * settings, and Restore writes the same set back. A key missing from that list is neither copied
 * nor restored, so a new dialog option must be added there. The two colour functions stand apart
 * and translate between stored colours and a combo's entries.
 */
#include "views/main/optionscopy.h"

#include "lib/setup.h"
#include "model/sysbo.h"
#include "model/useroptions.h"

namespace qor {

using vix::lib::ISetupStore;

const QStringList& OptionsDialogKeys() {
  static const QStringList keys{
      QStringLiteral("TimeFmt"),    QStringLiteral("GrFF"),        QStringLiteral("GrFS"),
      QStringLiteral("GTPr"),       QStringLiteral("GTSe"),        QStringLiteral("GTSu"),
      QStringLiteral("GISe"),       QStringLiteral("GISD"),        QStringLiteral("GrSFR"),
      QStringLiteral("GrHS"),       QStringLiteral("AutoHideNHM"), QStringLiteral("AutoHidePH"),
      QStringLiteral("GrPuuduTah"), QStringLiteral("cmlTPGC"),     QStringLiteral("cmlTyypP"),
      QStringLiteral("cmlTyypGr"),  QStringLiteral("clNV"),        QStringLiteral("clNVB"),
      QStringLiteral("clPy"),       QStringLiteral("clPyB"),       QStringLiteral("clPE"),
      QStringLiteral("clPEB"),      QStringLiteral("clNP"),        QStringLiteral("clNN"),
      QStringLiteral("GrNVBC"),     QStringLiteral("GrPyBC"),      QStringLiteral("GrPEBC"),
      QStringLiteral("AutoTLAnal")};
  return keys;
}

namespace {
bool IsSpecial(std::int32_t c) { return c == kColorNone || c == kColorDefault; }
}  // namespace

std::int32_t ShownOptionColor(std::int32_t stored) { return IsSpecial(stored) ? kColorNone : stored; }

// With the default entry shown, a stored kColorNone stays kColorNone, while a stored colour 255
// becomes kColorDefault. A real colour shown is written as it is.
std::int32_t WrittenOptionColor(std::int32_t shown, std::int32_t stored) {
  if (!IsSpecial(shown)) return shown;
  return IsSpecial(stored) ? stored : kColorDefault;
}

TOptionsCopy::TOptionsCopy(std::shared_ptr<ISetupStore> userStore, TUserOptions& options, TBOSysSetup& setup)
    : section_(userStore->GetSubStore(QStringLiteral("UserOptions"))), options_(options), setup_(setup) {
  for (const QString& name : OptionsDialogKeys()) {
    TValue v{name, {}, {}, {}, {}};
    // One name can hold values of several kinds, so each kind is read by itself. A kind that is
    // absent stays an empty optional, which keeps a missing integer apart from a stored 0.
    const vix::lib::TSetupValueKinds kinds = section_->GetValueKinds(name);
    if (kinds & vix::lib::svkInteger) v.Int = section_->GetInteger(name, 0);
    if (kinds & vix::lib::svkString) v.Str = section_->GetString(name, {});
    if (kinds & vix::lib::svkBoolean) v.Bool = section_->GetBoolean(name, false);
    if (QByteArray bytes; section_->GetBinary(name, bytes)) v.Bin = bytes;
    values_.push_back(std::move(v));
  }
  htmView_ = options.HTMView();
  pdfView_ = options.PDFView();
  host_ = setup.GetRemoteHost();
  port_ = setup.GetRemotePort();
  idle_ = setup.GetIdleTimeout();
  autoLock_ = setup.GetAutoLockMonths();
  keepLogs_ = setup.GetKeepLogsMonths();
  logGr_ = setup.GetLogGr();
}

void TOptionsCopy::Restore() {
  for (const TValue& v : values_) {
    // Deleting every kind first removes what the dialog added: a key that had no value at opening
    // and was given the integer 3 ends up absent again.
    section_->DeleteValue(v.Name, vix::lib::svkAll);
    if (v.Int) section_->SetInteger(v.Name, *v.Int);
    if (v.Str) section_->SetString(v.Name, *v.Str);
    if (v.Bool) section_->SetBoolean(v.Name, *v.Bool);
    if (v.Bin) section_->SetBinary(v.Name, *v.Bin);
  }
  // The viewer programs are written only when they differ from the copy, as is the log switch
  // below.
  if (options_.HTMView() != htmView_) options_.SetHTMView(htmView_);
  if (options_.PDFView() != pdfView_) options_.SetPDFView(pdfView_);
  options_.Clear();
  setup_.SetRemoteHost(host_);
  setup_.SetRemotePort(port_);
  setup_.SetIdleTimeout(idle_);
  setup_.SetAutoLockMonths(autoLock_);
  setup_.SetKeepLogsMonths(keepLogs_);
  if (setup_.GetLogGr() != logGr_) setup_.SetLogGr(logGr_);
}

}  // namespace qor
