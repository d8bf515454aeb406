/*
 * Shows a grouping's name with the list of its subgroups and lets the user rename a subgroup. The
 * child list base asks GetList for the rows and ChildText for their text, and both depend on the
 * edited object being a TBOGrupp. The name travels through BOToControls and ControlsToBO, whereas
 * a rename acts on the subgroup object directly and is followed by a reload of the list.
 */
#include "shell/registers/dlgbogrupp.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/bogrupp.h"
#include "model/ids.h"
#include "shell/base/appcontext.h"
#include "views/registers/grupprename.h"

namespace qor {

TFDlgBOGruppWnd::TFDlgBOGruppWnd(const vix::opf::IBaseBO& bo)
    : TFBaseChildListDlgWnd(QStringLiteral("TFDlgBOGruppWnd"), bo) {
  ENimi = new QLineEdit(PnlMain);
  ENimi->setObjectName(QStringLiteral("ENimi"));
  LblNimi = FocusLabel(QStringLiteral("&Nimi"), ENimi, PnlMain);
  MainLayout->addWidget(LblNimi);
  MainLayout->addWidget(ENimi);
  SetListColumns({{QStringLiteral("Alamgrupp")}});
}

int TFDlgBOGruppWnd::GetChildBOClass() const { return cid::IBOAlamgrupp; }

vix::opf::IAnyBOList TFDlgBOGruppWnd::GetList() {
  // Any other object gives a null list rather than an empty one.
  const auto grupp = std::dynamic_pointer_cast<TBOGrupp>(BO());
  return grupp ? grupp->Items() : nullptr;
}

void TFDlgBOGruppWnd::UpdateActions() {
  // The base runs first so that the two settings below have the last word on these actions.
  TFBaseChildListDlgWnd::UpdateActions();
  ActDelChild->setEnabled(false);
  ActEdiChild->setEnabled(!IsReadOnly() && FocusedChild() != nullptr);
}

void TFDlgBOGruppWnd::ActEdiChildExecute() {
  const auto grupp = std::dynamic_pointer_cast<TBOGrupp>(BO());
  const auto alamgrupp = std::dynamic_pointer_cast<TBOAlamgrupp>(FocusedChild());
  // Checked again here, so a call that does not come through the enabled action still cannot
  // rename in a read-only window or without a focused subgroup.
  if (!grupp || !alamgrupp || IsReadOnly()) return;
  if (RenameAlamgrupp(*grupp, *alamgrupp, WindowQuestions())) ReloadList();
}

void TFDlgBOGruppWnd::SetIsReadOnly(bool readOnly) {
  TFBaseChildListDlgWnd::SetIsReadOnly(readOnly);
  ENimi->setReadOnly(readOnly);
}

void TFDlgBOGruppWnd::ClearControls() {
  TFBaseChildListDlgWnd::ClearControls();
  ENimi->clear();
}

void TFDlgBOGruppWnd::BOToControls(const vix::opf::IBaseBO& bo) {
  if (const auto grupp = std::dynamic_pointer_cast<TBOGrupp>(bo)) ENimi->setText(grupp->Name());
  // Runs whatever the type of the object, so the rows follow GetList even when the name was not
  // set.
  ReloadList();
}

void TFDlgBOGruppWnd::ControlsToBO(const vix::opf::IBaseBO& bo) {
  if (const auto grupp = std::dynamic_pointer_cast<TBOGrupp>(bo)) grupp->Name.Set(ENimi->text());
}

QString TFDlgBOGruppWnd::ChildText(const vix::opf::IBaseBO& child, int) {
  // The column number is ignored because the list has a single column.
  const auto alamgrupp = std::dynamic_pointer_cast<TBOAlamgrupp>(child);
  return alamgrupp ? alamgrupp->Name() : QString();
}

}  // namespace qor
