// "Programmi seaded" over a real database: each page's defaults and write-back, the
// administrator's pages, OK and Cancel.
#include "shell/main/dlgoptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/persistentbo.h"
#include "shell/base/bopicker.h"
#include "shell/edits/coloredit.h"
#include "shell/keyboardfixture.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"

namespace qor {
namespace {

const char* kSeed = R"sql(
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (300, 'Ööd', 0, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (301, 'Saldo', 9, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (302, 'Lisatasusumma', 0, 0, 'cvsLisatasu');
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (510, 'Öised');
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (520, 'Öine', 510);
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (521, 'Hommik', NULL);
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}
using Session = test::SessionOn<Db>;
using Dlg = TFDlgOptionsWnd;

class OptionsDialog : public test::WindowTest {
 protected:
  std::unique_ptr<Session> s = std::make_unique<Session>();
  std::shared_ptr<vix::lib::TSetupStore> store = std::make_shared<vix::lib::TSetupStore>();
  std::unique_ptr<TUserOptions> options = std::make_unique<TUserOptions>(
      [this] { return std::static_pointer_cast<vix::lib::ISetupStore>(store); }, *s->dm, 1, QStringLiteral("pc"));
  std::shared_ptr<TBOSysSetup> setup = std::dynamic_pointer_cast<TBOSysSetup>(s->dm->GetSystemSetup());
  int saves = 0;

  std::shared_ptr<vix::lib::ISetupStore> Section() { return store->GetSubStore(QStringLiteral("UserOptions")); }
  std::unique_ptr<Dlg> Open(bool admin, bool schedules = true) {
    TOptionsDialogContext c{options.get(), store, setup.get(), admin, schedules, true, [this] { ++saves; }};
    auto dlg = std::make_unique<Dlg>(c);
    dlg->show();
    EXPECT_TRUE(SpinUntil([&] { return dlg->IsInitialized(); }));
    return dlg;
  }
};

// Every page works by keyboard alone: from the list of pages, where the dialog opens, Tab
// walks the shown page's controls by their places with the buttons last, and no two
// captions shown together share an Alt letter.
TEST_F(OptionsDialog, EveryPageByKeyboard) {
  auto dlg = Open(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(dlg->focusWidget(), dlg->VTGroups);
  QStringList faults;
  for (int page = 0; page < Dlg::pgCount; ++page) {
    dlg->ShowPage(Dlg::TPage(page));
    QCoreApplication::processEvents();
    dlg->VTGroups->setFocus();
    for (const QString& fault : test::KeyboardFaults(*dlg, dlg->VTGroups))
      faults << QStringLiteral("page %1: ").arg(page) + fault;
  }
  EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

// Every page: what it shows for a new user, and what leaving it writes.
TEST_F(OptionsDialog, PagesShowDefaultsAndWriteBackWhenLeft) {
  struct Case {
    const char* name;
    Dlg::TPage page;
    std::function<void(Dlg&)> defaults, change, written;
  } cases[] = {
      {"Üldine", Dlg::pgYldine, [](Dlg& d) { EXPECT_EQ(d.CBAjaFmt->currentIndex(), 0); },
       [](Dlg& d) { d.CBAjaFmt->setCurrentIndex(1); }, [this](Dlg&) { EXPECT_EQ(options->TimeFmt(), 1); }},
      {"Graafik", Dlg::pgGraafik,
       [](Dlg& d) {
         EXPECT_EQ(d.CBGrFont->currentText(), QStringLiteral("Arial"));  // not the machine's substitute
         EXPECT_EQ(d.SEGrFont->value(), 8);
         EXPECT_EQ(d.EgePref->text() + d.EgeMidl->text() + d.EgeSuf->text() + d.EgrItms->text(), "....; ");
         EXPECT_FALSE(d.chbHideNHMPeat->isChecked());  // "AutoHideNHM" defaults to true
         EXPECT_TRUE(d.chbHidePuudujad->isChecked());  // "AutoHidePH" defaults to false
       },
       [](Dlg& d) {
         d.SEGrFont->setValue(12);
         d.EgeMidl->setText(QStringLiteral("-"));
         d.chbHideNHMPeat->setChecked(true);
         d.chbHidePuudujad->setChecked(false);
         d.ChBLoppKell->setChecked(true);
       },
       [this](Dlg&) {
         EXPECT_EQ(Section()->GetValueKinds(QStringLiteral("GrFF")), 0);  // the face was not touched
         EXPECT_EQ(options->GrFS(), 12);
         EXPECT_EQ(options->GTSe(), "-");
         EXPECT_FALSE(options->AutoHideNHM());
         EXPECT_TRUE(options->AutoHidePH());
         EXPECT_TRUE(options->GISD());
       }},
      {"Värvid", Dlg::pgVarvid,
       [](Dlg& d) {
         EXPECT_EQ(d.CBCNv->ColorValue(), 0x8000);
         EXPECT_EQ(d.CBCNvBk->ColorValue(), clNone);  // kColorDefault: the default entry
         EXPECT_EQ(d.CBCCNv->ColorValue(), clNone);   // kColorNone: the default entry
         EXPECT_EQ(d.CBCNvBk->itemText(0), "Süsteemi vaikimisivärvus");
       },
       [](Dlg& d) {
         d.CBCNvBk->SetColorValue(0x0000FF);
         d.CBCNv->SetColorValue(clNone);
         d.CBCPyBk->SetColorValue(0x00FF00);
         d.CBCPyBk->SetColorValue(clNone);
       },
       [this](Dlg&) {
         EXPECT_EQ(options->clNVB(), 0x0000FF);
         EXPECT_EQ(options->clNV(), kColorDefault);
         EXPECT_FALSE(Section()->GetValueKinds(QStringLiteral("clPyB")));   // default again: no key
         EXPECT_FALSE(Section()->GetValueKinds(QStringLiteral("GrNVBC")));  // untouched, kColorNone kept
       }},
      {"Automaatne", Dlg::pgAuto, [](Dlg& d) { EXPECT_FALSE(d.chbAutoLTAnal->isChecked()); },
       [](Dlg& d) { d.chbAutoLTAnal->setChecked(true); }, [this](Dlg&) { EXPECT_TRUE(options->AutoTLAnal()); }},
      {"Aruanded", Dlg::pgReps, [](Dlg& d) { EXPECT_TRUE(d.CEHTMViewer->isReadOnly()); },
       [](Dlg& d) { d.CEPDFViewer->setText(QStringLiteral(" /usr/bin/evince ")); },
       [this](Dlg&) { EXPECT_EQ(options->PDFView(), "/usr/bin/evince"); }},
      {"Kaughooldus", Dlg::pgKaugH, [](Dlg& d) { EXPECT_TRUE(d.EkhHost->text().isEmpty()); },
       [](Dlg& d) {
         d.EkhHost->setText(QStringLiteral("tugi.example.ee"));
         d.EkhPort->setText(QStringLiteral("5405"));
       },
       [this](Dlg&) { EXPECT_EQ(setup->GetRemoteHost() + ":" + setup->GetRemotePort(), "tugi.example.ee:5405"); }},
      {"Järelvalve", Dlg::pgParanoia,
       [](Dlg& d) {
         EXPECT_TRUE(d.ChBAutoExit->isChecked());
         EXPECT_EQ(d.SEAutoExit->value(), 20);
       },
       [](Dlg& d) {
         d.SEAutoExit->setValue(15);
         d.ChBLogGr->setChecked(true);
         d.chbKeepLogs->setChecked(true);
         d.SELogM->setValue(6);
       },
       [this](Dlg& d) {
         EXPECT_EQ(setup->GetIdleTimeout(), 900000u);
         EXPECT_EQ(setup->GetKeepLogsMonths(), 6);
         EXPECT_TRUE(setup->GetLogGr());
         d.ShowPage(Dlg::pgParanoia);
         EXPECT_EQ(d.SEAutoExit->value(), 15);
         d.ChBLogGr->setChecked(false);  // no logging: nothing to delete
         EXPECT_FALSE(d.chbKeepLogs->isChecked());
         EXPECT_FALSE(d.chbKeepLogs->isEnabled());
       }},
  };
  auto dlg = Open(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dlg->ShowPage(c.page);
    EXPECT_EQ(dlg->VTGroups->currentItem(), dlg->VTGroups->topLevelItem(c.page));
    c.defaults(*dlg);
    c.change(*dlg);
    dlg->ShowPage(c.page == Dlg::pgYldine ? Dlg::pgGraafik : Dlg::pgYldine);
    c.written(*dlg);
  }
  // A port out of range keeps its page: nothing is written.
  dlg->ShowPage(Dlg::pgKaugH);
  dlg->EkhPort->setText(QStringLiteral("70000"));
  dlg->VTGroups->setCurrentItem(dlg->VTGroups->topLevelItem(Dlg::pgYldine));
  EXPECT_EQ(dlg->CurrentPage(), Dlg::pgKaugH);
  EXPECT_EQ(dlg->VTGroups->currentItem(), dlg->VTGroups->topLevelItem(Dlg::pgKaugH));
  ASSERT_EQ(questions->errors.size(), 1);
  EXPECT_TRUE(questions->errors[0].contains("70000"));
  EXPECT_EQ(setup->GetRemotePort(), "5405");
}

// The chart font shows the stored face name even where the machine has only a substitute for
// it, and leaving the page writes a face only when the user chose another.
TEST_F(OptionsDialog, FontFaceAsStoredAndWrittenOnlyWhenChosen) {
  options->SetGrFF(QStringLiteral("Tahoma"));
  auto dlg = Open(false);
  dlg->ShowPage(Dlg::pgGraafik);
  EXPECT_EQ(dlg->CBGrFont->currentText(), QStringLiteral("Tahoma"));
  dlg->ShowPage(Dlg::pgYldine);
  EXPECT_EQ(options->GrFF(), QStringLiteral("Tahoma"));
  dlg->ShowPage(Dlg::pgGraafik);
  ASSERT_GT(dlg->CBGrFont->count(), 0);
  const QString chosen = dlg->CBGrFont->itemText(dlg->CBGrFont->count() - 1);
  dlg->CBGrFont->setCurrentIndex(dlg->CBGrFont->count() - 1);
  dlg->ShowPage(Dlg::pgYldine);
  EXPECT_EQ(options->GrFF(), chosen);
}

// Cancel puts back only what the dialog changed: a window layout stored meanwhile stays.
TEST_F(OptionsDialog, CancelRestoresOptionsAndSettingsButKeepsLayouts) {
  userSession.SetupStoreProvider = [this] { return WindowsSetupStore(*store); };
  options->SetGTPr(QStringLiteral(">"));
  options->SetclPyB(0x123456);
  setup->SetRemoteHost(QStringLiteral("vana.ee"));
  auto layout = WindowsSetupStore(*store)->GetSubStore(QStringLiteral("TFKuuGraafikWnd"));
  layout->SetInteger(QStringLiteral("Width"), 800);
  const QByteArray before = std::dynamic_pointer_cast<vix::lib::TSetupStore>(Section())->SaveToBytes();

  auto dlg = Open(true);
  for (int p = Dlg::pgYldine; p < Dlg::pgCount; ++p) dlg->ShowPage(static_cast<Dlg::TPage>(p));
  dlg->ShowPage(Dlg::pgGraafik);
  dlg->EgePref->setText(QStringLiteral("X"));
  dlg->ShowPage(Dlg::pgVarvid);
  dlg->CBCPyBk->SetColorValue(clNone);
  dlg->ShowPage(Dlg::pgKaugH);
  dlg->EkhHost->setText(QStringLiteral("uus.ee"));
  dlg->EkhPort->setText(QStringLiteral("80"));
  dlg->ShowPage(Dlg::pgParanoia);
  dlg->ChBAutoExit->setChecked(false);
  dlg->ShowPage(Dlg::pgYldine);
  EXPECT_EQ(options->GTPr(), "X");
  EXPECT_EQ(setup->GetIdleTimeout(), 0u);
  layout->SetInteger(QStringLiteral("Width"), 900);  // a layout change while the dialog is open

  dlg->BtnCancel->click();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(std::dynamic_pointer_cast<vix::lib::TSetupStore>(Section())->SaveToBytes(), before);
  EXPECT_EQ(options->GTPr(), ">");
  EXPECT_EQ(options->clPyB(), 0x123456);
  EXPECT_EQ(setup->GetRemoteHost(), "vana.ee");
  EXPECT_EQ(setup->GetRemotePort(), "");
  EXPECT_EQ(setup->GetIdleTimeout(), 1200000u);
  EXPECT_EQ(layout->GetInteger(QStringLiteral("Width"), 0), 900);
  EXPECT_TRUE(WindowsSetupStore(*store)->HasSubStore(QStringLiteral("TFDlgOptionsWnd")));  // its own bounds too
  EXPECT_EQ(saves, 0);
}

// OK writes the page shown and saves the user; the administrator's settings reach the
// database, another user's never do.
TEST_F(OptionsDialog, OkSavesUserAndOnlyTheAdministratorsSettings) {
  {
    auto dlg = Open(false, false);
    EXPECT_TRUE(dlg->VTGroups->topLevelItem(Dlg::pgGrMenu)->isHidden());
    EXPECT_TRUE(dlg->EkhHost->isReadOnly());
    EXPECT_FALSE(dlg->ChBAutoExit->isEnabled());
    dlg->ShowPage(Dlg::pgKaugH);
    dlg->EkhHost->setText(QStringLiteral("keegi.ee"));  // read-only for him; never written
    dlg->ShowPage(Dlg::pgYldine);
    dlg->CBAjaFmt->setCurrentIndex(1);
    dlg->BtnOK->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(options->TimeFmt(), 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(setup->GetRemoteHost(), "");
  }
  {
    auto dlg = Open(true);
    EXPECT_FALSE(dlg->VTGroups->topLevelItem(Dlg::pgGrMenu)->isHidden());
    dlg->ShowPage(Dlg::pgKaugH);
    dlg->EkhHost->setText(QStringLiteral("tugi.ee"));
    dlg->EkhPort->setText(QStringLiteral("443"));
    dlg->BtnOK->click();
    EXPECT_EQ(saves, 2);
  }
  setup.reset();
  s = std::make_unique<Session>();
  auto reread = std::dynamic_pointer_cast<TBOSysSetup>(s->dm->GetSystemSetup());
  EXPECT_EQ(reread->GetRemoteHost() + ":" + reread->GetRemotePort(), "tugi.ee:443");
  reread->SetRemoteHost({});
  reread->SetRemotePort({});
  reread->Save();
}

// The schedule menu: a single typical day is added once, a category's days each time;
// OK writes the list.
TEST_F(OptionsDialog, MenuListsAddAndDeleteAndAreWrittenByOk) {
  userSession.DataManager = s->dm;
  int pick = 520;
  context.PickBOFromList = [&](const vix::opf::IAnyBOList& list, const QString&, const vix::opf::IBaseBO&,
                               const vix::opf::IBaseBO&) -> vix::opf::IBaseBO {
    for (const auto& bo : list->Items())
      if (std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo)->GetID() == pick) return bo;
    return nullptr;
  };
  auto dlg = Open(false);
  dlg->ShowPage(Dlg::pgGrMenu);
  EXPECT_EQ(dlg->CBGrMSort->currentIndex(), 0);
  dlg->AddMenuItem();
  dlg->AddMenuItem();  // already listed
  pick = 521;
  dlg->AddMenuItem();
  pick = 510;
  dlg->AddMenuCategory();
  dlg->AddMenuCategory();
  EXPECT_EQ(dlg->VTGrMItems->topLevelItemCount(), 4);
  EXPECT_EQ(dlg->VTGrMItems->topLevelItem(3)->text(0), "Öine");
  dlg->VTGrMItems->setCurrentItem(dlg->VTGrMItems->topLevelItem(3));
  dlg->DeleteMenuItem(false);
  dlg->CBGrMSort->setCurrentIndex(1);
  context.PickBOFromList = nullptr;
  dlg->BtnOK->click();
  EXPECT_FALSE(options->cmlTPGC());
  EXPECT_EQ(options->IdentityArray("cmlTyypP"), (std::vector<vix::TBOID>{520, 521, 520}));
  EXPECT_EQ(options->IdentityArray("cmlTyypGr"), std::nullopt);  // never opened: untouched
}

// The export lists offer only variables above 10 that fit the list, and reach the
// settings on OK.
TEST_F(OptionsDialog, ExportSumsOfferFittingVariablesAndAreSavedByOk) {
  userSession.DataManager = s->dm;
  std::vector<std::vector<int>> offered;
  context.PickBOFromList = [&](const vix::opf::IAnyBOList& list, const QString&, const vix::opf::IBaseBO&,
                               const vix::opf::IBaseBO&) {
    std::vector<int> ids;
    for (const auto& bo : list->Items()) ids.push_back(std::dynamic_pointer_cast<TBOCalcVar>(bo)->GetID());
    std::sort(ids.begin(), ids.end());
    offered.push_back(ids);
    return list->GetCount() ? list->Items().back() : nullptr;
  };
  auto dlg = Open(true);
  dlg->ShowPage(Dlg::pgExp);
  dlg->AddExportSum(false);  // per contract: 'Ööd' and 'Saldo' offered, 'Saldo' (last by name) taken
  dlg->AddExportSum(true);   // per annex: no vacation balance
  dlg->AddExportSum(false);  // what the list holds is not offered again
  dlg->TCExpCfg->setCurrentIndex(1);
  dlg->AddExportSum(false);  // extra pay
  context.PickBOFromList = nullptr;
  // The seeded variable 102 (the vacation items) is a schedule sum like the others.
  EXPECT_EQ(offered, (std::vector<std::vector<int>>{{102, 300, 301}, {102, 300}, {102, 300}, {302}}));
  EXPECT_EQ(dlg->LBExpSumTL->count(), 1);
  EXPECT_EQ(dlg->LBExpSumTL->item(0)->text(), "Lisatasusumma");
  dlg->TCExpCfg->setCurrentIndex(0);
  dlg->LBExpSumTL->setCurrentRow(0);
  dlg->DeleteExportSum(false);  // 'Saldo' goes
  dlg->BtnOK->click();
  setup.reset();
  s = std::make_unique<Session>();
  auto reread = std::dynamic_pointer_cast<TBOSysSetup>(s->dm->GetSystemSetup());
  const auto ids = [](const vix::opf::IAnyBOList& l) {
    std::vector<int> out;
    if (l)
      for (const auto& bo : l->Items()) out.push_back(std::dynamic_pointer_cast<TBOCalcVar>(bo)->GetID());
    return out;
  };
  EXPECT_EQ(ids(reread->GetTLGr()), (std::vector<int>{300}));
  EXPECT_EQ(ids(reread->GetLLGr()), (std::vector<int>{300}));
  EXPECT_EQ(ids(reread->GetTLLT()), (std::vector<int>{302}));
  reread->SetTLGr(nullptr);
  reread->SetLLGr(nullptr);
  reread->SetTLLT(nullptr);
  reread->Save();
}

}  // namespace
}  // namespace qor
