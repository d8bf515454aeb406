#include "shell/basewnd.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include "lib/exception.h"
#include "lib/setup.h"
#include "lib/timefmt.h"
#include "opf/dm.h"
#include "shell/environment.h"
#include "shell/timeedit.h"
#include "shell/treehelpers.h"

namespace qor {

using vix::lib::ISetupStore;

TFBaseWnd::TFBaseWnd(QString setupKey, QWidget* parent) : QDialog(parent), setupKey_(std::move(setupKey)) {
  QMetaObject::invokeMethod(this, &TFBaseWnd::Start, Qt::QueuedConnection);
}

TFBaseWnd::~TFBaseWnd() = default;

void TFBaseWnd::Start() {
  Guarded([this] {
    InitWindow();
    RestoreSettings();
    initialized_ = true;  // a window whose set-up failed stores nothing over its settings
  });
}

void TFBaseWnd::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QMetaObject::invokeMethod(
      this, [this] { Guarded([this] { AfterFirstShow(); }); }, Qt::QueuedConnection);
}

void TFBaseWnd::done(int result) {
  if (initialized_) Guarded([this] { StoreSettings(); });
  QDialog::done(result);
}

void TFBaseWnd::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const vix::Exception& e) {
    WindowQuestions().Error(e.message());
  }
}

std::shared_ptr<ISetupStore> TFBaseWnd::GetWndSetupStore() const {
  const auto& provider = WindowEnvironment().SetupStoreProvider;
  std::shared_ptr<ISetupStore> root = provider ? provider() : nullptr;
  return root ? root->GetSubStore(GetSetupKey()) : nullptr;
}

void TFBaseWnd::RestoreSettings() {
  if (auto store = GetWndSetupStore()) LoadSettings(*store);
}

void TFBaseWnd::StoreSettings() {
  if (auto store = GetWndSetupStore()) SaveSettings(*store);
}

void TFBaseWnd::LoadBounds(const ISetupStore& store) {
  const QRect g = geometry();
  setGeometry(store.GetInteger(QStringLiteral("Left"), g.left()), store.GetInteger(QStringLiteral("Top"), g.top()),
              store.GetInteger(QStringLiteral("Width"), g.width()),
              store.GetInteger(QStringLiteral("Height"), g.height()));
}

void TFBaseWnd::SaveBounds(ISetupStore& store) const {
  const QRect g = geometry();
  store.SetInteger(QStringLiteral("Left"), g.left());
  store.SetInteger(QStringLiteral("Top"), g.top());
  store.SetInteger(QStringLiteral("Width"), g.width());
  store.SetInteger(QStringLiteral("Height"), g.height());
}

QString TFBaseWnd::MinutesToText(int minutes) {
  return vix::lib::MinutesToText(minutes, WindowEnvironment().TimeFormat);
}

QString TFBaseWnd::MinutesToClockText(int minutes) { return vix::lib::MinutesToText(minutes, vix::lib::tfTime); }

vix::opf::IOPF& TFBaseWnd::GetDataManager() {
  const auto& dm = WindowEnvironment().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("TFBaseWnd.GetDataManager: no data manager is set"));
  return *dm;
}

// -- TFBaseChildWnd

void TFBaseChildWnd::SetupTimeEdit(QLineEdit* edit) { new TTimeEditRules(edit); }

void TFBaseChildWnd::PickerMissing(QObject* sender, const char* handler) const {
  const TFieldMapAttribute* a = FieldMap.Find(sender);
  const QString field = a ? a->FieldName() : (sender ? sender->objectName() : QString());
  throw vix::Exception(QStringLiteral("%1.%2(%3): the business-object pickers are not part of this program yet")
                           .arg(GetSetupKey(), QLatin1String(handler), field));
}

void TFBaseChildWnd::KeyPress_SelectBO(QObject* sender, QChar) { PickerMissing(sender, "KeyPress_SelectBO"); }
void TFBaseChildWnd::KeyDown_SetNIL(QObject* sender, int) { PickerMissing(sender, "KeyDown_SetNIL"); }
void TFBaseChildWnd::CEBtnClick_SelectBO(QObject* sender, int) { PickerMissing(sender, "CEBtnClick_SelectBO"); }
void TFBaseChildWnd::NewReferencedBO(QObject* sender) { PickerMissing(sender, "NewReferencedBO"); }

void TFBaseChildWnd::SetupTextAsHint(QAbstractItemView* view) { InstallTextAsHint(view); }
void TFBaseChildWnd::SetupHeaderClickSort(QTreeView* view) { InstallHeaderClickSort(view); }

}  // namespace qor
