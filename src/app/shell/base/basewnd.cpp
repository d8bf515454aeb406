#include "shell/base/basewnd.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include "lib/exception.h"
#include "lib/setup.h"
#include "lib/timefmt.h"
#include "opf/dm.h"
#include "shell/base/appcontext.h"
#include "shell/base/bodlg.h"
#include "shell/base/bopicker.h"
#include "shell/base/treehelpers.h"
#include "shell/edits/timeedit.h"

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
  const auto& provider = Session().SetupStoreProvider;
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

QString TFBaseWnd::MinutesToText(int minutes) { return vix::lib::MinutesToText(minutes, Session().TimeFormat); }

QString TFBaseWnd::MinutesToClockText(int minutes) { return vix::lib::MinutesToText(minutes, vix::lib::tfTime); }

vix::opf::IOPF& TFBaseWnd::GetDataManager() {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("TFBaseWnd.GetDataManager: no data manager is set"));
  return *dm;
}

// -- TFBaseChildWnd

void TFBaseChildWnd::SetupTimeEdit(QLineEdit* edit) { new TTimeEditRules(edit); }

const TFieldMapAttribute& TFBaseChildWnd::AttributeOf(QObject* sender) const {
  const TFieldMapAttribute* a = FieldMap.Find(sender);
  if (!a)
    throw vix::Exception(QStringLiteral("Atribuudid defineerimata! ") + objectName() + QStringLiteral(": ") +
                         GetSetupKey());
  return *a;
}

void TFBaseChildWnd::KeyPress_SelectBO(QObject* sender, QChar key) {
  if (key < QLatin1Char(' ')) return;
  const TFieldMapAttribute& a = AttributeOf(sender);
  const vix::opf::IBaseBO current = a.GetCurrentValue();
  const vix::opf::IBaseBO disabled = a.GetDisabledBO();
  const vix::opf::IBaseBO chosen =
      PickBOFromList(a.GetBOList(GetDataManager()), QString(key).trimmed(), disabled, current);
  if (!chosen) return;
  a.SetValueBO(chosen);
  if (auto* edit = qobject_cast<QWidget*>(sender)) {
    edit->setFocus();
    focusNextChild();
  }
}

void TFBaseChildWnd::KeyDown_SetNIL(QObject* sender, int key) {
  if (key != Qt::Key_Backspace && key != Qt::Key_Delete) return;
  // An edit without a declared field ignores the keys.
  if (const TFieldMapAttribute* a = FieldMap.Find(sender)) a->SetValueBO(nullptr);
}

void TFBaseChildWnd::CEBtnClick_SelectBO(QObject* sender, int buttonIndex) {
  if (buttonIndex == 0) KeyPress_SelectBO(sender, QLatin1Char(' '));
  if (buttonIndex == 1) NewReferencedBO(sender);
}

void TFBaseChildWnd::NewReferencedBO(QObject* sender) {
  const TFieldMapAttribute& a = AttributeOf(sender);
  vix::opf::IBaseBO created;
  if (AddNewBO(a.GetBOGUID(), created)) a.SetValueBO(created);
}

void TFBaseChildWnd::SetupTextAsHint(QAbstractItemView* view) { InstallTextAsHint(view); }
void TFBaseChildWnd::SetupHeaderClickSort(QTreeView* view) { InstallHeaderClickSort(view); }

}  // namespace qor
