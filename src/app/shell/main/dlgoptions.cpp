#include "shell/main/dlgoptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/bocalcvar.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "shell/base/bopicker.h"
#include "shell/edits/coloredit.h"
#include "shell/edits/numberedit.h"
#include "shell/kit/stocktexts.h"
#include "views/filters/exportsums.h"
#include "views/main/optionscopy.h"
#include "views/main/remotesupport.h"

namespace qor {

using vix::opf::IAnyBOList;

namespace {

QCheckBox* Check(const QString& text, QWidget* parent) { return new QCheckBox(text, parent); }

QSpinBox* Spin(int low, int high, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(low, high);
  return spin;
}

QLineEdit* ViewerEdit(QWidget* page, QFormLayout* form, const QString& caption, bool readOnly) {
  auto* row = new QWidget(page);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  auto* edit = new QLineEdit(row);
  edit->setReadOnly(readOnly);
  auto* button = new QToolButton(row);
  button->setText(QStringLiteral("..."));
  h->addWidget(edit);
  h->addWidget(button);
  QObject::connect(button, &QToolButton::clicked, page, [page, edit] {
    const QString file = GetOpenFileName(page, {}, edit->text(), QStringLiteral("Programmid (*.exe);;Kõik failid (*)"));
    if (!file.isEmpty()) edit->setText(file);
  });
  auto* label = new QLabel(caption, page);
  label->setBuddy(edit);
  form->addRow(label, row);
  return edit;
}

// `list` without its element at `row` (Remove would drop every entry of that object).
IAnyBOList WithoutRow(const IAnyBOList& list, int row) {
  IAnyBOList out = list->NewEmpty();
  for (int i = 0; i < list->GetCount(); ++i)
    if (i != row) out->AddBO(list->GetItem(i));
  return out;
}

QString PropertyText(const vix::opf::IBaseBO& bo, const QString& name) {
  try {
    return bo->GetPropertyText(name);
  } catch (const vix::Exception&) {
    return {};
  }
}

}  // namespace

TFDlgOptionsWnd::TFDlgOptionsWnd(TOptionsDialogContext context, QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgOptionsWnd"), parent), ctx_(std::move(context)) {
  if (!ctx_.Options || !ctx_.UserStore || !ctx_.SysSetup)
    throw vix::Exception(QStringLiteral("TFDlgOptionsWnd: kasutaja või süsteemi seaded puuduvad"));
  setWindowTitle(QStringLiteral("Programmi seaded"));
  ActOK->setText(QStringLiteral("Salvesta"));
  copy_ = std::make_unique<TOptionsCopy>(ctx_.UserStore, *ctx_.Options, *ctx_.SysSetup);
  BuildPages();
}

TFDlgOptionsWnd::~TFDlgOptionsWnd() = default;

void TFDlgOptionsWnd::BuildPages() {
  auto* layout = new QHBoxLayout(PnlClient);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(PnlClient);
  layout->addWidget(split);
  VTGroups = new QTreeWidget(split);
  VTGroups->setHeaderHidden(true);
  VTGroups->setRootIsDecorated(false);
  VTGroups->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PCGroups = new QStackedWidget(split);
  split->addWidget(VTGroups);
  split->addWidget(PCGroups);
  split->setStretchFactor(1, 1);

  const QString captions[pgCount] = {
      QStringLiteral("Üldine"),  QStringLiteral("Graafik"),     QStringLiteral("Graafiku menüü"),
      QStringLiteral("Värvid"),  QStringLiteral("Automaatne"),  QStringLiteral("Aruanded"),
      QStringLiteral("Eksport"), QStringLiteral("Kaughooldus"), QStringLiteral("Järelvalve")};
  for (int i = 0; i < pgCount; ++i) {
    auto* node = new QTreeWidgetItem(VTGroups, {captions[i]});
    node->setData(0, Qt::UserRole, i);
  }
  int widest = 0;
  for (const QString& caption : captions) widest = std::max(widest, VTGroups->fontMetrics().horizontalAdvance(caption));
  VTGroups->setMinimumWidth(std::max(100, widest + 2 * VTGroups->frameWidth() + 16));
  // Rows with room above the capitals, whose marks ("Ü") would be cut at the row's top.
  const QSize row(widest + 8, VTGroups->fontMetrics().lineSpacing() + 8);
  for (int i = 0; i < pgCount; ++i) VTGroups->topLevelItem(i)->setSizeHint(0, row);

  // Üldine
  {
    auto* page = new QWidget(PCGroups);
    auto* form = new QFormLayout(page);
    CBAjaFmt = new QComboBox(page);
    auto* label = new QLabel(QStringLiteral("&Tundide formaat"), page);
    label->setBuddy(CBAjaFmt);
    form->addRow(label, CBAjaFmt);
    PCGroups->addWidget(page);
  }
  // Graafik
  {
    auto* page = new QWidget(PCGroups);
    auto* v = new QVBoxLayout(page);
    auto* fontRow = new QHBoxLayout;
    CBGrFont = new QFontComboBox(page);
    SEGrFont = Spin(6, 24, page);
    auto* fontLabel = new QLabel(QStringLiteral("&Kirjatüüp"), page);
    fontLabel->setBuddy(CBGrFont);
    fontRow->addWidget(fontLabel);
    fontRow->addWidget(CBGrFont, 1);
    fontRow->addWidget(SEGrFont);
    v->addLayout(fontRow);
    auto* group = new QGroupBox(QStringLiteral(" Eraldajad "), page);
    auto* form = new QFormLayout(group);
    const auto add = [&](QLineEdit*& edit, const QString& caption) {
      edit = new QLineEdit(group);
      auto* label = new QLabel(caption, group);
      label->setBuddy(edit);
      form->addRow(label, edit);
    };
    add(EgePref, QStringLiteral("&Prefiks"));
    add(EgeMidl, QStringLiteral("&Eraldaja"));
    add(EgeSuf, QStringLiteral("&Suffiks"));
    add(EgrItms, QStringLiteral("&Vahetused"));
    v->addWidget(group);
    ChBLoppKell = Check(QStringLiteral("Näita vahetuse lõppkellaaega alati vahetuse alguse päeval"), page);
    chbFRowSel = Check(QStringLiteral("Näita tervet aktiivset rida teise taustavärviga"), page);
    chbGrHideSel = Check(QStringLiteral("Peida aktiivse rea märgistus kui graafik ei ole fookuses"), page);
    chbHideNHMPeat = Check(QStringLiteral("Näita ka neid kelle normtundide meetod on \"peatatud\""), page);
    chbHidePuudujad = Check(QStringLiteral("Näita ka neid kellel on terve kuu puudumine"), page);
    ChBPuudumisedTahisega = Check(QStringLiteral("Näita Puudumised lühikese tähisega"), page);
    for (QCheckBox* box :
         {ChBLoppKell, chbFRowSel, chbGrHideSel, chbHideNHMPeat, chbHidePuudujad, ChBPuudumisedTahisega})
      v->addWidget(box);
    v->addStretch();
    PCGroups->addWidget(page);
  }
  // Graafiku menüü
  {
    auto* page = new QWidget(PCGroups);
    auto* v = new QVBoxLayout(page);
    TCGrMenu = new QTabBar(page);
    TCGrMenu->addTab(QStringLiteral("Tüüppäevad"));
    TCGrMenu->addTab(QStringLiteral("Tüüpgraafikud"));
    v->addWidget(TCGrMenu);
    auto* sortRow = new QHBoxLayout;
    CBGrMSort = new QComboBox(page);
    auto* label = new QLabel(QStringLiteral("&Organiseeri"), page);
    label->setBuddy(CBGrMSort);
    sortRow->addWidget(label);
    sortRow->addWidget(CBGrMSort, 1);
    v->addLayout(sortRow);
    VTGrMItems = new QTreeWidget(page);
    VTGrMItems->setHeaderLabels({QStringLiteral("Nimi"), QStringLiteral("Kategooria")});
    VTGrMItems->setRootIsDecorated(false);
    VTGrMItems->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(VTGrMItems, 1);
    connect(TCGrMenu, &QTabBar::currentChanged, this, [this, label](int tab) {
      // The template-schedule list covers the sort choice, which only the typical days have.
      label->setVisible(tab == 0);
      CBGrMSort->setVisible(tab == 0);
      ShowMenuTab(tab);
    });
    connect(VTGrMItems, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
      QMenu menu;
      menu.addAction(
          TCGrMenu->currentIndex() == 0 ? QStringLiteral("Lisa tüüppäev") : QStringLiteral("Lisa tüüpgraafik"), this,
          [this] { Guarded([this] { AddMenuItem(); }); });
      menu.addAction(QStringLiteral("Kustuta"), this, [this] { DeleteMenuItem(false); });
      menu.addAction(QStringLiteral("Kustuta kõik"), this, [this] { DeleteMenuItem(true); });
      menu.exec(VTGrMItems->viewport()->mapToGlobal(at));
    });
    PCGroups->addWidget(page);
  }
  // Värvid
  {
    auto* page = new QWidget(PCGroups);
    auto* v = new QVBoxLayout(page);
    auto* cal = new QGroupBox(QStringLiteral(" Kalender "), page);
    auto* grid = new QGridLayout(cal);
    grid->addWidget(new QLabel(QStringLiteral("Tekst"), cal), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Taust"), cal), 0, 2);
    const auto combo = [](QWidget* parent) {
      auto* c = new TColorCombo(parent);
      c->SetDefaultDescription(QStringLiteral("Süsteemi vaikimisivärvus"));
      c->SetDefaultColor(QColor());
      c->SetAllowCustomColors(true);
      return c;
    };
    const QString rows[3] = {QStringLiteral("Nädalavahetus"), QStringLiteral("Riigipüha"),
                             QStringLiteral("Pühadeelne")};
    TColorCombo** cells[3][2] = {{&CBCNv, &CBCNvBk}, {&CBCPy, &CBCPyBk}, {&CBCPE, &CBCPEBk}};
    for (int r = 0; r < 3; ++r) {
      grid->addWidget(new QLabel(rows[r], cal), r + 1, 0);
      for (int c = 0; c < 2; ++c) {
        *cells[r][c] = combo(cal);
        grid->addWidget(*cells[r][c], r + 1, c + 1);
      }
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    v->addWidget(cal);
    auto* num = new QGroupBox(QStringLiteral(" Numbrid "), page);
    auto* numForm = new QFormLayout(num);
    CBNumP = combo(num);
    CBNumN = combo(num);
    numForm->addRow(QStringLiteral("&Positiivsed"), CBNumP);
    numForm->addRow(QStringLiteral("&Negatiivsed"), CBNumN);
    v->addWidget(num);
    auto* gr = new QGroupBox(QStringLiteral(" Graafik "), page);
    auto* grForm = new QFormLayout(gr);
    CBCCNv = combo(gr);
    CBCCPy = combo(gr);
    CBCCPe = combo(gr);
    grForm->addRow(QStringLiteral("Nädalavahetus"), CBCCNv);
    grForm->addRow(QStringLiteral("Riigipüha"), CBCCPy);
    grForm->addRow(QStringLiteral("Pühadeelne"), CBCCPe);
    v->addWidget(gr);
    v->addStretch();
    colors_ = {CBCNv, CBCNvBk, CBCPy, CBCPyBk, CBCPE, CBCPEBk, CBNumP, CBNumN, CBCCNv, CBCCPy, CBCCPe};
    PCGroups->addWidget(page);
  }
  // Automaatne
  {
    auto* page = new QWidget(PCGroups);
    auto* v = new QVBoxLayout(page);
    chbAutoLTAnal = Check(QStringLiteral("Initsialiseeri lisatasu päeva analüütikaga"), page);
    v->addWidget(chbAutoLTAnal);
    v->addStretch();
    PCGroups->addWidget(page);
  }
  // Aruanded
  {
    auto* page = new QWidget(PCGroups);
    auto* form = new QFormLayout(page);
    CEPDFViewer = ViewerEdit(page, form, QStringLiteral("&PDF"), false);
    CEHTMViewer = ViewerEdit(page, form, QStringLiteral("&HTML"), true);
    PCGroups->addWidget(page);
  }
  // Eksport
  {
    auto* page = new QWidget(PCGroups);
    auto* v = new QVBoxLayout(page);
    TCExpCfg = new QTabBar(page);
    TCExpCfg->addTab(QStringLiteral("Graafiku summad"));
    TCExpCfg->addTab(QStringLiteral("Lisatasud"));
    v->addWidget(TCExpCfg);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("Töölepingu lõikes"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Töölepingulisa lõikes"), page), 0, 1);
    LBExpSumTL = new QListWidget(page);
    LBExpSumLL = new QListWidget(page);
    grid->addWidget(LBExpSumTL, 1, 0);
    grid->addWidget(LBExpSumLL, 1, 1);
    v->addLayout(grid, 1);
    connect(TCExpCfg, &QTabBar::currentChanged, this, [this] { ShowExportTab(); });
    for (QListWidget* box : {LBExpSumTL, LBExpSumLL}) {
      box->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
        if (!ctx_.IsAdmin) return;
        box->setFocus();
        QMenu menu;
        menu.addAction(QStringLiteral("Lisa summa"), this,
                       [this, box] { Guarded([&] { AddExportSum(box == LBExpSumLL); }); });
        menu.addSeparator();
        menu.addAction(QStringLiteral("Kustuta summa"), this, [this, box] { DeleteExportSum(box == LBExpSumLL); });
        menu.exec(box->viewport()->mapToGlobal(at));
      });
    }
    PCGroups->addWidget(page);
  }
  // Kaughooldus
  {
    auto* page = new QWidget(PCGroups);
    auto* form = new QFormLayout(page);
    EkhHost = new QLineEdit(page);
    EkhPort = new QLineEdit(page);
    EkhPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), EkhPort));
    new TNumberFieldRules(EkhPort, false);
    auto* host = new QLabel(QStringLiteral("&Host"), page);
    host->setBuddy(EkhHost);
    auto* port = new QLabel(QStringLiteral("&Port"), page);
    port->setBuddy(EkhPort);
    form->addRow(host, EkhHost);
    form->addRow(port, EkhPort);
    PCGroups->addWidget(page);
  }
  // Järelvalve
  {
    auto* page = new QWidget(PCGroups);
    auto* grid = new QGridLayout(page);
    ChBAutoExit = Check(QStringLiteral("Sulge programm automaatselt kui seda ei ole kasutatud"), page);
    SEAutoExit = Spin(5, 60, page);
    LabAutoExit = new QLabel(QStringLiteral("minuti jooksul"), page);
    ChBAutoLock = Check(QStringLiteral("Lukusta automaatselt"), page);
    SEAutoLock = Spin(1, 12, page);
    ChBLogGr = Check(QStringLiteral("Registreeri graafikus tehtud muudatused"), page);
    chbKeepLogs = Check(QStringLiteral("Kustuta logid mis on vanemad kui"), page);
    SELogM = Spin(1, 36, page);
    LabLogM = new QLabel(QStringLiteral("kuud"), page);
    grid->addWidget(ChBAutoExit, 0, 0);
    grid->addWidget(SEAutoExit, 0, 1);
    grid->addWidget(LabAutoExit, 0, 2);
    grid->addWidget(ChBAutoLock, 1, 0);
    grid->addWidget(SEAutoLock, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("kuu vanused graafikud"), page), 1, 2);
    grid->addWidget(ChBLogGr, 2, 0, 1, 3);
    grid->addWidget(chbKeepLogs, 3, 0);
    grid->addWidget(SELogM, 3, 1);
    grid->addWidget(LabLogM, 3, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
    for (QCheckBox* box : {ChBAutoExit, ChBAutoLock, chbKeepLogs})
      connect(box, &QCheckBox::toggled, this, [this] { UpdateParanoia(); });
    connect(ChBLogGr, &QCheckBox::toggled, this, [this](bool on) {
      if (!on) chbKeepLogs->setChecked(false);
      UpdateParanoia();
    });
    PCGroups->addWidget(page);
  }
  resize(640, 420);
}

void TFDlgOptionsWnd::InitWindow() {
  TFBaseDlg2BtnWnd::InitWindow();
  CBAjaFmt->addItems({QStringLiteral("Kellaaeg (8:30)"), QStringLiteral("Tunnid (8,5)")});
  CBGrMSort->addItems(
      {QStringLiteral("Alammenüüd kategooriate kaupa"), QStringLiteral("Alammenüüd alguskellaaja kaupa")});
  VTGroups->topLevelItem(pgGrMenu)->setHidden(!ctx_.CanEnterSchedules);
  if (!ctx_.IsAdmin) {
    for (QLineEdit* edit : {EkhHost, EkhPort}) edit->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ChBAutoExit, SEAutoExit, ChBAutoLock, SEAutoLock, chbKeepLogs,
                                                      SELogM, ChBLogGr})
      w->setEnabled(false);
  }
  chbAutoLTAnal->setEnabled(ctx_.CanEnterExtraPay);
  // The export lists are edited as copies, written into the settings by OK.
  const IAnyBOList lists[4] = {ctx_.SysSetup->GetTLGr(), ctx_.SysSetup->GetLLGr(), ctx_.SysSetup->GetTLLT(),
                               ctx_.SysSetup->GetLLLT()};
  for (std::size_t i = 0; i < 4; ++i) expLists_[i] = lists[i] ? lists[i]->Copy() : nullptr;
  ShowExportTab();
  connect(VTGroups, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
    if (filling_ || !now) return;
    const auto page = static_cast<TPage>(now->data(0, Qt::UserRole).toInt());
    Guarded([&] {
      try {
        ShowPage(page);
      } catch (...) {  // the page left keeps the focus until its values are fit
        filling_ = true;
        VTGroups->setCurrentItem(VTGroups->topLevelItem(current_));
        filling_ = false;
        throw;
      }
    });
  });
  filling_ = true;
  VTGroups->setCurrentItem(VTGroups->topLevelItem(0));
  filling_ = false;
  current_ = pgYldine;
  FillPage(pgYldine);
}

void TFDlgOptionsWnd::ShowPage(TPage page) {
  if (page == current_) return;
  WriteBackPage(current_);
  current_ = page;
  filling_ = true;
  VTGroups->setCurrentItem(VTGroups->topLevelItem(page));
  filling_ = false;
  FillPage(page);
}

void TFDlgOptionsWnd::FillPage(TPage page) {
  TUserOptions& o = *ctx_.Options;
  TBOSysSetup& s = *ctx_.SysSetup;
  PCGroups->setCurrentIndex(page);
  switch (page) {
    case pgYldine:
      CBAjaFmt->setCurrentIndex(o.TimeFmt() == 1 ? 1 : 0);
      break;
    case pgGraafik:
      // The stored face name as the user chose it ("Arial" by default), also where the
      // machine only has a substitute: the substitute is the drawing's business.
      CBGrFont->setCurrentFont(QFont(o.GrFF()));
      CBGrFont->setEditText(o.GrFF());
      SEGrFont->setValue(o.GrFS());
      EgePref->setText(o.GTPr());
      EgeMidl->setText(o.GTSe());
      EgeSuf->setText(o.GTSu());
      EgrItms->setText(o.GISe());
      ChBLoppKell->setChecked(o.GISD());
      chbFRowSel->setChecked(o.GrSFR());
      chbGrHideSel->setChecked(o.GrHS());
      chbHideNHMPeat->setChecked(!o.AutoHideNHM());
      chbHidePuudujad->setChecked(!o.AutoHidePH());
      ChBPuudumisedTahisega->setChecked(o.GrPuuduTah());
      break;
    case pgGrMenu:
      CBGrMSort->setCurrentIndex(o.cmlTPGC() ? 0 : 1);
      ShowMenuTab(TCGrMenu->currentIndex());
      break;
    case pgVarvid: {
      const std::int32_t values[11] = {o.clNV(), o.clNVB(), o.clPy(),   o.clPyB(),  o.clPE(),  o.clPEB(),
                                       o.clNP(), o.clNN(),  o.GrNVBC(), o.GrPyBC(), o.GrPEBC()};
      for (std::size_t i = 0; i < colors_.size(); ++i) colors_[i]->SetColorValue(ShownOptionColor(values[i]));
      break;
    }
    case pgAuto:
      chbAutoLTAnal->setChecked(o.AutoTLAnal());
      break;
    case pgReps:
      CEPDFViewer->setText(o.PDFView());
      CEHTMViewer->setText(o.HTMView());
      break;
    case pgExp:
      ShowExportTab();
      break;
    case pgKaugH:
      EkhHost->setText(s.GetRemoteHost());
      EkhPort->setText(s.GetRemotePort());
      break;
    case pgParanoia: {
      const std::uint32_t idle = s.GetIdleTimeout();
      ChBAutoExit->setChecked(idle != 0);
      SEAutoExit->setValue(static_cast<int>(idle / 60000));
      SEAutoLock->setValue(s.GetAutoLockMonths());
      ChBAutoLock->setChecked(s.GetAutoLockMonths() != 0);
      ChBLogGr->setChecked(s.GetLogGr());
      chbKeepLogs->setChecked(s.GetKeepLogsMonths() != 0);
      SELogM->setValue(s.GetKeepLogsMonths());
      UpdateParanoia();
      break;
    }
    case pgCount:
      break;
  }
}

void TFDlgOptionsWnd::WriteBackPage(TPage page) {
  TUserOptions& o = *ctx_.Options;
  TBOSysSetup& s = *ctx_.SysSetup;
  switch (page) {
    case pgYldine:
      o.SetTimeFmt(CBAjaFmt->currentIndex());
      break;
    case pgGraafik:
      // Only a face the user chose or typed is written.
      if (const QString face = CBGrFont->currentText().trimmed(); !face.isEmpty() && face != o.GrFF()) o.SetGrFF(face);
      o.SetGrFS(SEGrFont->value());
      o.SetGTPr(EgePref->text());
      o.SetGTSe(EgeMidl->text());
      o.SetGTSu(EgeSuf->text());
      o.SetGISe(EgrItms->text());
      o.SetGISD(ChBLoppKell->isChecked());
      o.SetGrSFR(chbFRowSel->isChecked());
      o.SetGrHS(chbGrHideSel->isChecked());
      o.SetAutoHideNHM(!chbHideNHMPeat->isChecked());
      o.SetAutoHidePH(!chbHidePuudujad->isChecked());
      o.SetGrPuuduTah(ChBPuudumisedTahisega->isChecked());
      break;
    case pgGrMenu:
      o.SetcmlTPGC(CBGrMSort->currentIndex() == 0);
      break;
    case pgVarvid: {
      const std::int32_t stored[11] = {o.clNV(), o.clNVB(), o.clPy(),   o.clPyB(),  o.clPE(),  o.clPEB(),
                                       o.clNP(), o.clNN(),  o.GrNVBC(), o.GrPyBC(), o.GrPEBC()};
      const std::function<void(std::int32_t)> set[11] = {
          [&](std::int32_t v) { o.SetclNV(v); },   [&](std::int32_t v) { o.SetclNVB(v); },
          [&](std::int32_t v) { o.SetclPy(v); },   [&](std::int32_t v) { o.SetclPyB(v); },
          [&](std::int32_t v) { o.SetclPE(v); },   [&](std::int32_t v) { o.SetclPEB(v); },
          [&](std::int32_t v) { o.SetclNP(v); },   [&](std::int32_t v) { o.SetclNN(v); },
          [&](std::int32_t v) { o.SetGrNVBC(v); }, [&](std::int32_t v) { o.SetGrPyBC(v); },
          [&](std::int32_t v) { o.SetGrPEBC(v); }};
      for (std::size_t i = 0; i < colors_.size(); ++i) {
        const std::int32_t written = WrittenOptionColor(colors_[i]->ColorValue(), stored[i]);
        if (written != stored[i]) set[i](written);
      }
      break;
    }
    case pgAuto:
      if (ctx_.CanEnterExtraPay) o.SetAutoTLAnal(chbAutoLTAnal->isChecked());
      break;
    case pgReps:
      o.SetPDFView(CEPDFViewer->text());
      o.SetHTMView(CEHTMViewer->text());
      break;
    case pgKaugH:
      if (ctx_.IsAdmin) {
        // A changed host or port must be fit for the remote-support client (empty: none).
        const QString host = EkhHost->text().trimmed(), port = EkhPort->text().trimmed();
        if (host != s.GetRemoteHost() && !host.isEmpty()) CheckRemoteSupportHost(host);
        if (port != s.GetRemotePort() && !port.isEmpty()) CheckRemoteSupportPort(port);
        s.SetRemoteHost(EkhHost->text().trimmed());
        s.SetRemotePort(EkhPort->text().trimmed());
      }
      break;
    case pgParanoia:
      if (ctx_.IsAdmin) {
        s.SetIdleTimeout(ChBAutoExit->isChecked() ? static_cast<std::uint32_t>(SEAutoExit->value()) * 60000u : 0u);
        s.SetAutoLockMonths(ChBAutoLock->isChecked() ? static_cast<std::uint16_t>(SEAutoLock->value()) : 0);
        s.SetLogGr(ChBLogGr->isChecked());
        s.SetKeepLogsMonths(chbKeepLogs->isChecked() ? static_cast<std::uint16_t>(SELogM->value()) : 0);
      }
      break;
    case pgExp:
    case pgCount:
      break;
  }
}

void TFDlgOptionsWnd::UpdateParanoia() {
  const bool admin = ctx_.IsAdmin;
  SEAutoExit->setEnabled(admin && ChBAutoExit->isChecked());
  LabAutoExit->setEnabled(ChBAutoExit->isChecked());
  SEAutoLock->setEnabled(admin && ChBAutoLock->isChecked());
  chbKeepLogs->setEnabled(admin && ChBLogGr->isChecked());
  SELogM->setEnabled(admin && chbKeepLogs->isEnabled() && chbKeepLogs->isChecked());
  LabLogM->setEnabled(ChBLogGr->isChecked());
}

void TFDlgOptionsWnd::ShowMenuTab(int tab) {
  if (tab < 0) return;
  auto& list = menuLists_[static_cast<std::size_t>(tab)];
  if (!list) {
    const IAnyBOList stored = tab == 0 ? ctx_.Options->MenuTypicalDays() : ctx_.Options->MenuTemplateSchedules();
    list = stored ? stored->Copy() : vix::opf::IAnyBOList();
    if (!list) list = std::make_shared<vix::opf::TBOList>(vix::opf::BOClassGUID(tab == 0 ? 11 : 26));
  }
  FillMenuList();
}

void TFDlgOptionsWnd::FillMenuList() {
  VTGrMItems->clear();
  const IAnyBOList& list = menuLists_[static_cast<std::size_t>(std::max(0, TCGrMenu->currentIndex()))];
  if (!list) return;
  for (const auto& bo : list->Items())
    new QTreeWidgetItem(VTGrMItems, {bo->GetCaption(), PropertyText(bo, QStringLiteral("Category"))});
}

void TFDlgOptionsWnd::DeleteMenuItem(bool all) {
  IAnyBOList& list = menuLists_[static_cast<std::size_t>(std::max(0, TCGrMenu->currentIndex()))];
  if (!list) return;
  if (all) {
    list->Clear();
  } else {
    const int row = VTGrMItems->currentIndex().row();
    if (row < 0 || row >= list->GetCount()) return;
    list = WithoutRow(list, row);
  }
  FillMenuList();
}

void TFDlgOptionsWnd::ShowExportTab() {
  const int base = TCExpCfg->currentIndex() == 1 ? 2 : 0;
  QListWidget* boxes[2] = {LBExpSumTL, LBExpSumLL};
  for (int i = 0; i < 2; ++i) {
    boxes[i]->clear();
    if (const IAnyBOList& list = expLists_[static_cast<std::size_t>(base + i)])
      for (const auto& bo : list->Items()) boxes[i]->addItem(bo->GetCaption());
  }
}

void TFDlgOptionsWnd::DeleteExportSum(bool right) {
  if (!ctx_.IsAdmin) return;
  QListWidget* box = right ? LBExpSumLL : LBExpSumTL;
  IAnyBOList& list = expLists_[static_cast<std::size_t>((TCExpCfg->currentIndex() == 1 ? 2 : 0) + (right ? 1 : 0))];
  const int row = box->currentRow();
  if (!list || row < 0 || row >= list->GetCount()) return;
  list = WithoutRow(list, row);
  ShowExportTab();
}

void TFDlgOptionsWnd::AddExportSum(bool right) {
  if (!ctx_.IsAdmin) return;
  const bool extraPay = TCExpCfg->currentIndex() == 1;
  IAnyBOList& list = expLists_[static_cast<std::size_t>((extraPay ? 2 : 0) + (right ? 1 : 0))];
  const vix::opf::IBaseBO chosen =
      PickBOFromList(ExportSumCandidates(GetDataManager(), extraPay, right, list), {}, nullptr, nullptr);
  if (!chosen) return;
  if (!list) list = TBOCalcVar::StaticClass().NewList();
  list->AddBO(chosen);
  ShowExportTab();
}

void TFDlgOptionsWnd::AddMenuItem() {
  const int tab = std::max(0, TCGrMenu->currentIndex());
  const IAnyBOList& list = menuLists_[static_cast<std::size_t>(tab)];
  if (!list) return;
  const vix::opf::IBaseBO chosen =
      PickBOFromList(GetDataManager().GetAllBOsByName(vix::opf::BOClassGUID(tab == 0 ? 11 : 26)), {}, nullptr, nullptr);
  if (!chosen || list->Contains(chosen)) return;
  list->AddBO(chosen);
  FillMenuList();
}

void TFDlgOptionsWnd::AddMenuCategory() {
  const int tab = std::max(0, TCGrMenu->currentIndex());
  const IAnyBOList& list = menuLists_[static_cast<std::size_t>(tab)];
  if (!list) return;
  const auto category = std::dynamic_pointer_cast<TBaseCategoryBO>(
      PickBOFromList(GetDataManager().GetAllBOsByName(vix::opf::BOClassGUID(tab == 0 ? 9 : 32)), {}, nullptr, nullptr));
  if (!category) return;
  if (const IAnyBOList members = category->GetItems())
    for (const auto& bo : members->Items()) list->AddBO(bo);  // every member, listed or not
  FillMenuList();
}

void TFDlgOptionsWnd::ActOKExecute() {
  WriteBackPage(current_);
  if (menuLists_[0]) ctx_.Options->SetMenuTypicalDays(menuLists_[0]);
  if (menuLists_[1]) ctx_.Options->SetMenuTemplateSchedules(menuLists_[1]);
  if (ctx_.SaveUser) ctx_.SaveUser();
  if (ctx_.IsAdmin) {
    ctx_.SysSetup->SetTLGr(expLists_[0]);
    ctx_.SysSetup->SetLLGr(expLists_[1]);
    ctx_.SysSetup->SetTLLT(expLists_[2]);
    ctx_.SysSetup->SetLLLT(expLists_[3]);
    ctx_.SysSetup->Save();
  }
  copy_.reset();  // saved: nothing to put back any more
  accept();
}

void TFDlgOptionsWnd::done(int result) {
  if (result != QDialog::Accepted && copy_) Guarded([this] { copy_->Restore(); });
  TFBaseDlg2BtnWnd::done(result);
}

bool ShowOptionsDialog(const TOptionsDialogContext& context, QWidget* parent) {
  TFDlgOptionsWnd dialog(context, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace qor
