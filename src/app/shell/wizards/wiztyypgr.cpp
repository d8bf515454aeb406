/*
 * Builds the widgets of two schedule wizards and keeps each window in step with its wizard model.
 * Both constructors first create the model, hand it to the base window and keep a reference, then
 * build the pages, connect the signals and call RefreshValues last. An edit runs a model call
 * through Change, and ShowValues copies the model's state into the widgets.
 */
#include "shell/wizards/wiztyypgr.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/wizards/wizardedits.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wiztyypgr.h"

namespace qor {

// -- "Graafiku loomine" ------------------------------------------------------------------------

TFDlgWizTyypGrWnd::TFDlgWizTyypGrWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseDlgWizDateRngWnd(QStringLiteral("TFDlgWizTyypGrWnd"), parent), model_([&]() -> TTyypGrWizardModel& {
        // model_ is a reference and must be bound in the initializer list, so the model is made
        // there; the base part is complete by then, which lets the lambda use Session() and UI().
        auto model = std::make_unique<TTyypGrWizardModel>(WizardEnvOf(Session(), UI(), launch), launch.Filter,
                                                          launch.Alates, launch.Kuni);
        // Taken before the move, since the unique_ptr gives the model up there; model_ is valid
        // only while the base window keeps that object alive.
        TTyypGrWizardModel& kept = *model;
        AttachDateRng(std::move(model));
        return kept;
      }()) {
  QGridLayout* grid = SetupLayout();
  LabTyypGr = new QLabel(QStringLiteral("&Tüüpgraafik"), TSSetup);
  CETyypGr = new TBOButtonEdit(1, TSSetup);
  CETyypGr->setObjectName(QStringLiteral("CETyypGr"));
  CETyypGr->setReadOnly(true);
  LabTyypGr->setBuddy(CETyypGr);
  LabPaev = new QLabel(QStringLiteral("&Esimene päev"), TSSetup);
  CBDay = new QComboBox(TSSetup);
  CBDay->setObjectName(QStringLiteral("CBDay"));
  LabPaev->setBuddy(CBDay);
  grid->addWidget(LabTyypGr, 2, 0);
  grid->addWidget(CETyypGr, 2, 1);
  grid->addWidget(LabPaev, 3, 0);
  grid->addWidget(CBDay, 3, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(4, 1);

  TSParams = new QWidget(PCPages);
  TSParams->setObjectName(QStringLiteral("TSParams"));
  // Inserting at index 1 makes this the second page and moves the pages behind it up by one;
  // PageId compares pointers and does not depend on these positions.
  PCPages->insertWidget(1, TSParams);
  auto* params = new QVBoxLayout(TSParams);
  gbYksus = new QGroupBox(QStringLiteral(" Allüksus "), TSParams);
  gbYksus->setObjectName(QStringLiteral("gbYksus"));
  auto* group = new QVBoxLayout(gbYksus);
  cbYksus = new QComboBox(gbYksus);
  cbYksus->setObjectName(QStringLiteral("cbYksus"));
  // Filled before its signal is connected, because the first item added to an empty combo box
  // becomes current and would otherwise reach SetYksusItem as a choice.
  cbYksus->addItems(TTyypGrWizardModel::YksusItems());
  CEYksus = new TBOButtonEdit(1, gbYksus);
  CEYksus->setObjectName(QStringLiteral("CEYksus"));
  CEYksus->setReadOnly(true);
  group->addWidget(cbYksus);
  group->addWidget(CEYksus);
  params->addWidget(gbYksus);
  params->addStretch(1);

  auto* confirm = new QVBoxLayout(TSConfirm);
  VTPaevad = new QTreeWidget(TSConfirm);
  VTPaevad->setObjectName(QStringLiteral("VTPaevad"));
  VTPaevad->setColumnCount(2);
  VTPaevad->setHeaderLabels({QStringLiteral("Kuupäev"), QStringLiteral("Vahetus")});
  VTPaevad->setRootIsDecorated(false);
  VTPaevad->setSelectionBehavior(QAbstractItemView::SelectRows);
  VTPaevad->setAllColumnsShowFocus(true);
  VTPaevad->header()->resizeSection(0, 65);
  VTPaevad->header()->setStretchLastSection(true);
  confirm->addWidget(VTPaevad, 1);

  connect(CETyypGr, &TBOButtonEdit::ButtonClicked, this, [this](int) { Change([this] { model_.PickTyypgraafik(); }); });
  // Qt sends currentIndexChanged for changes made by code as well, so the refill and the selection
  // in ShowValues can raise it too, with -1 when the list is cleared.
  connect(CBDay, &QComboBox::currentIndexChanged, this,
          [this](int index) { Change([this, index] { model_.SetDayItem(index); }); });
  connect(cbYksus, &QComboBox::currentIndexChanged, this,
          [this](int index) { Change([this, index] { model_.SetYksusItem(index); }); });
  connect(CEYksus, &TBOButtonEdit::ButtonClicked, this, [this](int) { Change([this] { model_.PickAllyksus(); }); });
  RefreshValues();
}

int TFDlgWizTyypGrWnd::PageId(QWidget* page) const {
  if (page == TSSetup) return tgpSetup;
  if (page == TSParams) return tgpParams;
  if (page == TSItems) return tgpItems;
  if (page == TSConfirm) return tgpConfirm;
  return -1;
}

void TFDlgWizTyypGrWnd::ShowValues() {
  // CETyypGr is declared before model_ and so is already nullptr while the model is being
  // attached; a refresh arriving then stops here, before it touches model_, which is not bound
  // yet.
  if (!CETyypGr) return;
  CETyypGr->setText(model_.TyypgraafikName());
  // The list is rebuilt only when the texts differ, as clearing it drops the selection. The index
  // is set after this step, when its item exists.
  QStringList shown;
  for (int i = 0; i < CBDay->count(); ++i) shown << CBDay->itemText(i);
  if (shown != model_.DayTexts()) {
    CBDay->clear();
    CBDay->addItems(model_.DayTexts());
  }
  CBDay->setCurrentIndex(model_.DayItem());
  cbYksus->setCurrentIndex(model_.YksusItem());
  CEYksus->setEnabled(model_.YksusEnabled());
  CEYksus->setText(CaptionOf(model_.Allyksus()));
  VTPaevad->clear();
  QList<QTreeWidgetItem*> days;
  for (const TTyypGrPaev& paev : model_.Paevad()) days << new QTreeWidgetItem({paev.Kuupaev, paev.Vahetus});
  VTPaevad->addTopLevelItems(days);
  // 65 pixels, or as wide as the longest date in this font ("N 28 september").
  int width = 65;
  // Each refresh starts again from 65, so the column can also shrink: dates 50 and 80 pixels wide
  // give max(65, 62) and then max(65, 92), a width of 92.
  for (const QTreeWidgetItem* day : days)
    width = std::max(width, VTPaevad->fontMetrics().horizontalAdvance(day->text(0)) + 12);
  VTPaevad->header()->resizeSection(0, width);
}

// QDialog's accept and reject both end in done, so closing the model here covers either result,
// and it happens before the base finishes the dialog.
void TFDlgWizTyypGrWnd::done(int result) {
  model_.Close();
  TFBaseDlgWizDateRngWnd::done(result);
}

// -- "Jätka tüüpgraafikuid" ---------------------------------------------------------------------

TFDlgWizTyypGrJatkaWnd::TFDlgWizTyypGrJatkaWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseKuuWizardDlgWnd(QStringLiteral("TFDlgWizTyypGrJatkaWnd"), parent),
      model_([&]() -> TTyypGrJatkaWizardModel& {
        auto model = std::make_unique<TTyypGrJatkaWizardModel>(WizardEnvOf(Session(), UI(), launch), launch.Filter,
                                                               launch.Alates);
        TTyypGrJatkaWizardModel& kept = *model;
        AttachKuu(std::move(model));
        return kept;
      }()) {
  QGridLayout* grid = SetupLayout();
  LabGrAct = new QLabel(QStringLiteral("Kui töölepingul juba on graafik siis"), TSSetup);
  LabGrAct->setObjectName(QStringLiteral("LabGrAct"));
  grid->addWidget(LabGrAct, 1, 0, 1, 2);
  const QStringList& captions = MergeModeCaptions();
  auto* buttons = new QButtonGroup(this);
  // names, radios and captions share one order, and the position is the merge mode, the button id
  // and, plus 2, the grid row: mode 3 is RBKeepOld in row 5. Radio() repeats this order and must
  // change with it.
  const char* names[] = {"RBDelNew", "RBDelOld", "RBDelEPH", "RBKeepOld", "RBKeepNew"};
  QRadioButton** radios[] = {&RBDelNew, &RBDelOld, &RBDelEPH, &RBKeepOld, &RBKeepNew};
  for (int mode = 0; mode < 5; ++mode) {
    auto* radio = new QRadioButton(captions.value(mode), TSSetup);
    radio->setObjectName(QLatin1String(names[mode]));
    buttons->addButton(radio, mode);
    grid->addWidget(radio, 2 + mode, 1);
    *radios[mode] = radio;
  }
  grid->setRowStretch(7, 1);
  // Moving from one radio button to another toggles two ids, one off and one on; only the one
  // switched on carries the new mode.
  connect(buttons, &QButtonGroup::idToggled, this, [this](int mode, bool on) {
    if (on) Change([this, mode] { model_.SetMergeMode(mode); });
  });

  auto* confirm = new QGridLayout(TSConfirm);
  const auto pair = [&](const QString& caption, QLabel*& value, const char* name, int row) {
    confirm->addWidget(new QLabel(caption, TSConfirm), row, 0, Qt::AlignTop);
    value = new QLabel(TSConfirm);
    value->setObjectName(QLatin1String(name));
    value->setWordWrap(true);
    confirm->addWidget(value, row, 1);
  };
  pair(QStringLiteral("Kuu"), LabIKuu, "LabIKuu", 0);
  pair(QStringLiteral("Töölepinguid"), LabILep, "LabILep", 1);
  pair(QStringLiteral("Tingimus"), LabICon, "LabICon", 2);
  confirm->setColumnStretch(1, 1);
  confirm->setRowStretch(3, 1);
  RefreshValues();
}

// Mode 3 gives RBKeepOld, while -1 or 5 gives nullptr, on which ShowValues leaves the checked
// button as it is.
QRadioButton* TFDlgWizTyypGrJatkaWnd::Radio(int mode) const {
  QRadioButton* radios[] = {RBDelNew, RBDelOld, RBDelEPH, RBKeepOld, RBKeepNew};
  return mode >= 0 && mode < 5 ? radios[mode] : nullptr;
}

void TFDlgWizTyypGrJatkaWnd::ShowValues() {
  if (!RBDelNew) return;
  if (QRadioButton* radio = Radio(model_.MergeMode())) radio->setChecked(true);
  LabIKuu->setText(model_.KuuText());
  LabILep->setText(model_.LepText());
  LabICon->setText(model_.TingimusText());
}

}  // namespace qor
