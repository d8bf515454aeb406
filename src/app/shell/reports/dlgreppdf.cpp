/*
 * Adds PDF controls to the generic report window in two layers: page layout, page mode and side
 * widths first, then a saved-plan field for schedule reports. The constructors only build widgets.
 * ShowModel copies the model into them and TakeModel copies them back, each after the base class
 * has done its own part. The plan field is the exception, since its model is updated as soon as a
 * plan is picked. Both layers cast the one model held by the base, so each constructor accepts
 * only the matching model type.
 */
#include "shell/reports/dlgreppdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/ids.h"
#include "opf/guid.h"
#include "shell/edits/boedit.h"
#include "shell/pickers/comndatadlg.h"

namespace qor {

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and assigned in one expression.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TFBaseDlgRepPDFWnd::TFBaseDlgRepPDFWnd(std::unique_ptr<TRepParamsPDFModel> model, QString setupKey, QWidget* parent)
    : TFDlgRepParamsGenericWnd(std::move(model), std::move(setupKey), parent) {
  ChBNoMarginsInside = Named(
      new QCheckBox(QStringLiteral("Mitmele paberile jaotatava aruande korral äärised ainult välimistel paberitel"),
                    GBPageMargins),
      "ChBNoMarginsInside");
  GBPageMargins->setMinimumHeight(160);
  // Widens the window if the tick box text needs it and never narrows it: with a hint of 500 and a
  // width of 450 the result is 560, while a width of 700 stays.
  resize(std::max(width(), ChBNoMarginsInside->sizeHint().width() + 60), height());

  TabSPDF = Named(new QWidget, "TabSPDF");
  PCParams->addTab(TabSPDF, QStringLiteral("P&DF"));
  auto* tab = new QVBoxLayout(TabSPDF);
  auto* form = new QFormLayout;
  CBPageLayout = Named(new QComboBox(TabSPDF), "CBPageLayout");
  CBPageMode = Named(new QComboBox(TabSPDF), "CBPageMode");
  LabPgLayout = Named(new QLabel(QStringLiteral("&Näita lehti"), TabSPDF), "LabPgLayout");
  Label1 = Named(new QLabel(QStringLiteral("&Ava"), TabSPDF), "Label1");
  LabPgLayout->setBuddy(CBPageLayout);
  Label1->setBuddy(CBPageMode);
  form->addRow(LabPgLayout, CBPageLayout);
  form->addRow(Label1, CBPageMode);
  tab->addLayout(form);
  BvlNPBox = BuildSidesGroup(TabSPDF, "GBNonPrntMrgn", QStringLiteral(" Mitteprinditav ala (mm) "), GBNonPrntMrgn,
                             "BvlNPBox", {"NPLft", "NPTop", "NPRgt", "NPBtm"}, {&NPLft, &NPTop, &NPRgt, &NPBtm});
  tab->addWidget(GBNonPrntMrgn);
  tab->addStretch();
}

void TFBaseDlgRepPDFWnd::PlaceMarginGroups() {
  TFDlgRepParamsGenericWnd::PlaceMarginGroups();
  // BvlNPBox is assigned near the end of the constructor, so until then only the base's placement
  // runs.
  if (!BvlNPBox) return;  // still being built
  // The non-printable area's bevel centred in the margins group's width, its edits around it.
  const QRect box = BvlNPBox->geometry();
  // Only the x position changes: a group 400 wide and a bevel 100 wide give x = 150. The edits are
  // placed afterwards because they follow the bevel's new position.
  BvlNPBox->move((GBPageMargins->width() - box.width()) / 2, box.top());
  PlaceAroundBevel(BvlNPBox, {NPLft, NPTop, NPRgt, NPBtm});
  ChBNoMarginsInside->setGeometry(8, BvlPageBox->geometry().bottom() + 20, GBPageMargins->width() - 16,
                                  ChBNoMarginsInside->sizeHint().height());
}

void TFBaseDlgRepPDFWnd::ShowModel() {
  TFDlgRepParamsGenericWnd::ShowModel();
  const TRepParamsPDFModel& m = PDF();
  ChBNoMarginsInside->setChecked(m.ChBNoMarginsInside);
  ShowCombo(CBPageLayout, m.CBPageLayout);
  ShowCombo(CBPageMode, m.CBPageMode);
  const QList<QSpinBox*> sides{NPLft, NPTop, NPRgt, NPBtm};
  for (int side = 0; side < 4; ++side) {
    // The minimum is lowered before the value is set, because QSpinBox clamps a value to its range
    // and a stored 0 would otherwise be raised to a higher minimum.
    sides[side]->setMinimum(0);
    sides[side]->setValue(m.NP[std::size_t(side)]);
  }
}

void TFBaseDlgRepPDFWnd::TakeModel() {
  TFDlgRepParamsGenericWnd::TakeModel();
  TRepParamsPDFModel& m = PDF();
  m.ChBNoMarginsInside = ChBNoMarginsInside->isChecked();
  m.CBPageLayout.Select(CBPageLayout->currentIndex());
  m.CBPageMode.Select(CBPageMode->currentIndex());
  // The order left, top, right, bottom must match the one in ShowModel, since the index into NP is
  // the only link between an edit and its side.
  const QList<QSpinBox*> sides{NPLft, NPTop, NPRgt, NPBtm};
  for (int side = 0; side < 4; ++side) m.NP[std::size_t(side)] = sides[side]->value();
}

QWidget* TFBaseDlgRepPDFWnd::TabOf(TRepParamsTab tab) const {
  return tab == TRepParamsTab::PDF ? TabSPDF : TFDlgRepParamsGenericWnd::TabOf(tab);
}

TFDlgRepPDFGraafikWnd::TFDlgRepPDFGraafikWnd(std::unique_ptr<TRepParamsGraafikModel> model, QString setupKey,
                                             QWidget* parent)
    : TFBaseDlgRepPDFWnd(std::move(model), std::move(setupKey), parent) {
  pnlGraafik = Named(new QWidget(TabSFilter), "pnlGraafik");
  auto* row = new QHBoxLayout(pnlGraafik);
  row->setContentsMargins(8, 4, 8, 4);
  CEGraafik = Named(new TBOButtonEdit(1, pnlGraafik), "CEGraafik");
  CEGraafik->setReadOnly(true);
  Label3 = Named(new QLabel(QStringLiteral("&Graafik"), pnlGraafik), "Label3");
  Label3->setBuddy(CEGraafik);
  Label3->setMinimumWidth(70);
  row->addWidget(Label3);
  row->addWidget(CEGraafik);
  // Index 0 puts the plan above the filter controls already there. The cast is unchecked, so the
  // tab's layout must be a QVBoxLayout.
  static_cast<QVBoxLayout*>(TabSFilter->layout())->insertWidget(0, pnlGraafik);
  connect(CEGraafik, &TBOButtonEdit::ButtonClicked, this, [this] {
    Guarded([this] {
      // A null result from the picker leaves the current plan as it is.
      if (vix::opf::IBaseBO plan = PickBO(vix::opf::BOClassGUID(cid::IBOSnapshotName), QString(), nullptr))
        SetSnapshotName(plan);
    });
  });
}

void TFDlgRepPDFGraafikWnd::SetSnapshotName(const vix::opf::IBaseBO& plan) {
  Graafik().SetSnapshotName(plan);
  // The text is read back from the model, so the edit shows what the model kept and not merely
  // what was picked.
  CEGraafik->setText(Graafik().CEGraafik());
}

void TFDlgRepPDFGraafikWnd::ShowModel() {
  TFBaseDlgRepPDFWnd::ShowModel();
  CEGraafik->setText(Graafik().CEGraafik());
}

}  // namespace qor
