#include "shell/base/dlgdaterngbo.h"

#include <QFormLayout>
#include <QLabel>

#include "lib/exception.h"
#include "opf/boclass.h"
#include "shell/edits/dateedit.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

// The published day property `name` of the object's class; vix::Exception when the class
// has none.
const vix::opf::TPropInfo& DayProperty(const IBaseBO& bo, const char* name) {
  const vix::opf::TPropInfo* info = bo->GetBOClass().FindProperty(QString::fromLatin1(name));
  if (!info || !info->Get)
    throw vix::Exception(QStringLiteral("%1 has no date range").arg(bo->GetBOClass().ClassName()));
  return *info;
}

vix::TIntDate DayOf(const IBaseBO& bo, const char* name) {
  const vix::opf::TVariant v = DayProperty(bo, name).Get(*bo);
  return v.IsEmptyOrNull() ? vix::NoDate : v.ToInt32();
}

void SetDay(const IBaseBO& bo, const char* name, vix::TIntDate day) {
  const vix::opf::TPropInfo& info = DayProperty(bo, name);
  if (!info.Set) throw vix::Exception(QStringLiteral("%1 has no date range").arg(bo->GetBOClass().ClassName()));
  info.Set(*bo, vix::opf::TVariant(std::int32_t{day}));
}

}  // namespace

TFDlgDateRngBOWnd::TFDlgDateRngBOWnd(IBaseBO bo) : TFBaseBODlgWnd(QStringLiteral("TFDlgDateRngBOWnd"), std::move(bo)) {
  setObjectName(QStringLiteral("FDlgDateRngBOWnd"));
  auto* form = new QFormLayout(PnlClient);
  DEAlates = new TDateEdit(PnlClient);
  DEAlates->setObjectName(QStringLiteral("DEAlates"));
  DEKuni = new TDateEdit(PnlClient);
  DEKuni->setObjectName(QStringLiteral("DEKuni"));
  SetupDateEdit(DEAlates);
  SetupDateEdit(DEKuni);
  form->addRow(FocusLabel(QStringLiteral("Alates"), DEAlates, PnlClient), DEAlates);
  form->addRow(FocusLabel(QStringLiteral("Kuni"), DEKuni, PnlClient), DEKuni);
  resize(260, 130);
}

void TFDlgDateRngBOWnd::InitWindow() {
  TFBaseBODlgWnd::InitWindow();
  setWindowTitle(QStringLiteral("Vali kuupäevad"));
}

void TFDlgDateRngBOWnd::ClearControls() {
  TFBaseBODlgWnd::ClearControls();
  DEAlates->SetDate(vix::NoDate);
  DEKuni->SetDate(vix::NoDate);
}

void TFDlgDateRngBOWnd::BOToControls(const IBaseBO& bo) {
  DEAlates->SetDate(DayOf(bo, "Alates"));
  DEKuni->SetDate(DayOf(bo, "Kuni"));
}

void TFDlgDateRngBOWnd::ControlsToBO(const IBaseBO& bo) {
  SetDay(bo, "Alates", DateEditValue(DEAlates));
  SetDay(bo, "Kuni", DateEditValue(DEKuni));
}

void TFDlgDateRngBOWnd::SetIsReadOnly(bool readOnly) {
  TFBaseBODlgWnd::SetIsReadOnly(readOnly);
  DEAlates->setReadOnly(readOnly);
  DEKuni->setReadOnly(readOnly);
}

}  // namespace qor
