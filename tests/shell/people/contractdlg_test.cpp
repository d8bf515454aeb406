// The contract screen and its editors as a user sees them, over a real embedded database:
// tabs, rights, the norm tree opened by years, the annex dialog's norm month and hidden
// fields, the open-ended annex question answered in the dialog, the range dialog's checks,
// the absence dialogs' day counts with date edits and pickers, a vacation over work asking
// whether it replaces that work, the balance, delete with No as the default, every editor
// by keyboard alone; the pictures of scripts/screenshot-dialogs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <vector>

#include "model/boisik.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/keyboardfixture.h"
#include "shell/keyfields.h"
#include "shell/main/editors.h"
#include "shell/numberfields.h"
#include "shell/people/dlgpuhkus.h"
#include "shell/people/dlgsetnormh.h"
#include "shell/people/dlgtoolepingekr.h"
#include "shell/people/dlgtoolepingulisa.h"
#include "shell/shellfixture.h"
#include "support/shorthand.h"
#include "support/testcore.h"
#include "views/people/annexrules.h"
#include "views/people/contractfixture.h"

namespace qor {
namespace {

using test::ContractDb;
using test::RoleRights;
using vix::NoDate;
using vix::opf::GetBOOf;
using vix::test::Day;

class ContractDialogs : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = session.dm;
    context.Today = [] { return Day(2021, 6, 15); };
    InstallEditDialogs(context);
    RegisterProgramEditors(qor::test::TestEditors());
  }
  void TearDown() override {
    ContractDb().execute(QStringLiteral("DELETE FROM TAB_ToolepLisa WHERE Tooleping = 502 AND UID <> 621"));
    ContractDb().execute(QStringLiteral("UPDATE TAB_ToolepLisa SET Kuni = NULL WHERE UID = 621"));
    ContractDb().execute(QStringLiteral("DELETE FROM TAB_Normtunnid"));
    ContractDb().execute(QStringLiteral("DELETE FROM TAB_PuhkuseSaldo"));
    ContractDb().execute(QStringLiteral("DELETE FROM TAB_Puhkused WHERE UID <> 800"));
    WindowTest::TearDown();
  }
  const TBOEditorClass& Editor(int classId) { return *EditorClassForBO(vix::opf::BOClassGUID(classId)); }
  IBOTooleping Contract(int id) { return GetBOOf<TBOTooleping>(*session.dm, id); }
  static QStringList Tabs(const TFDlgToolepingEkrWnd& d) {
    QStringList tabs;
    for (int i = 0; i < d.TabCntrlAlamObj->count(); ++i) tabs << d.TabCntrlAlamObj->tabText(i);
    return tabs;
  }
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  QString Db(const QString& sql) { return ContractDb().queryText(sql); }

  // Every contract editor on an object of the fixture (the annex both with a norm day and
  // with a fixed norm's month); `ruled` as TypedTextsLost takes it: an absence's day count
  // follows its dates, its end the count (also an end typed before the start).
  struct EditorRow {
    int classId;
    vix::opf::IBaseBO bo;
    QStringList ruled;
  };
  std::vector<EditorRow> EveryContractEditor() {
    const auto ofPerson = [&](auto bo) {
      bo->Isik.Set(GetBOOf<TBOIsik>(*session.dm, test::kIsikC));
      return vix::opf::IBaseBO(bo);
    };
    const QStringList absence{"DEAlgD>SEPaevi", "SEPaevi>DELopD", "DELopD>DELopD"};
    return {
        {cid::IBOIsik, GetBOOf<TBOIsik>(*session.dm, test::kIsikC), {}},
        {cid::IBOTooleping, Contract(test::kLepFix), {}},
        {cid::IBOToolepinguLisa, GetBOOf<TBOToolepinguLisa>(*session.dm, test::kLisaLahtine), {}},
        {cid::IBOToolepinguLisa, GetBOOf<TBOToolepinguLisa>(*session.dm, 612), {}},
        {cid::IBOPuhkus, ofPerson(vix::opf::NewBOOf<TBOPuhkus>(*session.dm)), absence},
        {cid::IBOHaigusleht, ofPerson(vix::opf::NewBOOf<TBOHaigusleht>(*session.dm)), absence},
        {cid::IBOPuhkuseSaldo, ofPerson(vix::opf::NewBOOf<TBOPuhkuseSaldo>(*session.dm)), {}},
    };
  }

  test::ContractSession session;
};

TEST_F(ContractDialogs, EditorsOfTheContractClasses) {
  const std::pair<int, const char*> names[] = {{2, "TFDlgToolepingEkrWnd"},  {3, "TFDlgBOToolepinguLisaWnd"},
                                               {17, "TFDlgSetNormHWnd"},     {40, "TFDlgBOPuhkusWnd"},
                                               {41, "TFDlgBOHaiguslehtWnd"}, {48, "TFDlgBOPuhkuseSaldoWnd"}};
  for (const auto& [id, name] : names) EXPECT_EQ(Editor(id).Name, QString::fromLatin1(name)) << id;
}

TEST_F(ContractDialogs, AContractWithoutAnnexesAddsItsFirstAnnex) {
  QStringList tabs;
  QString person, koormus, normpaev;
  OnModal<TFDlgToolepingEkrWnd>({[&](TFDlgToolepingEkrWnd& d) {
    tabs = Tabs(d);
    person = d.PnlIsikInfo->text();
    OnModal<TFDlgBOToolepinguLisaWnd>({[&](TFDlgBOToolepinguLisaWnd& a) {
      koormus = a.SEKoormus->text();
      normpaev = a.ENormPH->text();
      Click(a.BtnCancel);
    }});
    d.ActAdd->trigger();
    Click(d.BtnCancel);
  }});
  EditBO(Editor(2), Contract(test::kLepTyhi), false);
  EXPECT_EQ(tabs, (QStringList{"Lepingulisad", "Puhkused", "Haiguslehed"}));
  EXPECT_EQ(person, QStringLiteral("[T-7] Mari Maasikas, 48001010000"));
  EXPECT_EQ(koormus, QStringLiteral("1,0000"));
  EXPECT_EQ(normpaev, QStringLiteral("8:00"));
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
}

// A contract's first annex as a new user fills it: what is typed stays while the references
// are chosen through their pickers (the typed norm day even while its edit keeps the focus),
// and the monthly overtime period saves with its one start month.
TEST_F(ContractDialogs, AFirstAnnexKeepsWhatIsTypedAndSavesMonthly) {
  ContractDb().execute(QStringLiteral(
      "UPDATE OR INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (350, 'Ladu', 'LD') MATCHING (UID)"));
  const std::map<int, int> wanted = {
      {cid::IBOAllyksus, 350}, {cid::IBONormtundideMeetod, test::kNormGraafik}, {cid::IBOTootundideMeetod, 700}};
  context.PickBOFromList = [&](const vix::opf::IAnyBOList& list, const QString&, const vix::opf::IBaseBO&,
                               const vix::opf::IBaseBO&) {
    for (int i = 0; i < list->GetCount(); ++i) {
      const vix::opf::IBaseBO bo = list->GetItem(i);
      const auto it = wanted.find(vix::opf::BOClassIDOfGUID(bo->GetClassGUID()));
      if (it != wanted.end() && vix::opf::IdOf(bo) == it->second) return bo;
    }
    return vix::opf::IBaseBO();
  };
  QStringList kept;
  bool startMonthEnabled = true;
  QString startMonth;
  OnModal<TFDlgToolepingEkrWnd>({[&](TFDlgToolepingEkrWnd& d) {
    OnModal<TFDlgBOToolepinguLisaWnd>({[&](TFDlgBOToolepinguLisaWnd& a) {
      QTest::keyClicks(a.EKood, QStringLiteral("L-9"));
      a.SEKoormus->setValue(0.75);
      a.ENormPH->setFocus();
      a.ENormPH->selectAll();
      QTest::keyClicks(a.ENormPH, QStringLiteral("7:30"));
      for (TBOButtonEdit* reference : {a.CEYksus, a.CENormHM, a.CETooHM}) {
        reference->Button(0)->trigger();
        kept << a.EKood->text() + u'|' + a.SEKoormus->text() + u'|' +
                    QString::number(NormTextMinutes(a.ENormPH->text()));
      }
      startMonthEnabled = a.CBYleHPAlgKuu->isEnabled();
      startMonth = a.CBYleHPAlgKuu->currentText();
      Click(a.BtnOK);
      if (a.isVisible()) Click(a.BtnCancel);
    }});
    d.ActAdd->trigger();
    Click(d.BtnCancel);
  }});
  EditBO(Editor(2), Contract(test::kLepTyhi), false);
  EXPECT_EQ(kept, QStringList(3, QStringLiteral("L-9|0,7500|450"))) << vix::test::str(kept.join(u' '));
  EXPECT_FALSE(startMonthEnabled);
  EXPECT_EQ(startMonth, vix::test::s(u"iga kuu lõpus"));
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
  EXPECT_EQ(Db(QStringLiteral("SELECT ExtID || '|' || YHPeriood || '|' || YHPAlgKuu || '|' || Allyksus || '|' || "
                              "NormPH || '|' || CAST(Koormus * 10000 AS INTEGER) FROM TAB_ToolepLisa "
                              "WHERE Tooleping = 500")),
            QStringLiteral("L-9|1|1|350|450|7500"));
  ContractDb().execute(QStringLiteral("DELETE FROM TAB_ToolepLisa WHERE Tooleping = 500"));
}

TEST_F(ContractDialogs, TheNormTabOpensTheCurrentYearOnly) {
  QStringList years, months2021;
  int children2019 = -1, children2019Open = -1;
  QString current, norm;
  OnModal<TFDlgToolepingEkrWnd>({[&](TFDlgToolepingEkrWnd& d) {
    EXPECT_EQ(Tabs(d), (QStringList{"Lepingulisad", "Normtunnid", "Puhkused", "Haiguslehed"}));
    Shot(d, "toolepingekr-lisad");
    d.TabCntrlAlamObj->setCurrentIndex(1);
    for (int i = 0; i < d.VTList->topLevelItemCount(); ++i) years << d.VTList->topLevelItem(i)->text(0);
    QTreeWidgetItem* y2021 = d.VTList->topLevelItem(0);
    for (int i = 0; i < y2021->childCount(); ++i) months2021 << y2021->child(i)->text(0);
    children2019 = d.VTList->topLevelItem(1)->childCount();
    current = d.VTList->currentItem() ? d.VTList->currentItem()->text(0) : QString();
    norm = y2021->child(0)->text(2);
    Shot(d, "toolepingekr-normtunnid");
    d.VTList->topLevelItem(1)->setExpanded(true);
    children2019Open = d.VTList->topLevelItem(1)->childCount();
    Click(d.BtnCancel);
  }});
  EditBO(Editor(2), Contract(test::kLepFix), false);
  EXPECT_EQ(years, (QStringList{"2021", "2019", "2018"}));
  ASSERT_EQ(months2021.size(), 12);
  EXPECT_EQ(months2021.front(), QStringLiteral("detsember"));
  EXPECT_EQ(current, QStringLiteral("juuni"));
  EXPECT_EQ(norm, QStringLiteral("150:00"));
  EXPECT_EQ(children2019, 0);
  EXPECT_EQ(children2019Open, 12);
}

TEST_F(ContractDialogs, WithoutPersonManagementTheScreenOnlyShows) {
  userSession.UserRights = RoleRights({rfGraafikuSisestamine});
  bool okVisible = true, addEnabled = true, delEnabled = true, readOnly = false;
  QString cancel, edit, vacationEdit;
  OnModal<TFDlgToolepingEkrWnd>({[&](TFDlgToolepingEkrWnd& d) {
    okVisible = d.BtnOK->isVisible();
    cancel = d.ActCancel->text();
    d.VTList->setCurrentItem(d.VTList->topLevelItem(0));
    edit = d.ActEdit->text();
    addEnabled = d.ActAdd->isEnabled();
    delEnabled = d.ActDel->isEnabled();
    readOnly = d.ELepNr->isReadOnly();
    d.TabCntrlAlamObj->setCurrentIndex(2);
    vacationEdit = d.ActEdit->text();
    Click(d.BtnCancel);
  }});
  EditBO(Editor(2), Contract(test::kLepFix), false);
  EXPECT_FALSE(okVisible);
  EXPECT_EQ(cancel, QStringLiteral("Sulge"));
  EXPECT_EQ(edit, QStringLiteral("Ava"));
  EXPECT_FALSE(addEnabled);
  EXPECT_FALSE(delEnabled);
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(vacationEdit, QStringLiteral("Muuda"));
}

TEST_F(ContractDialogs, AFixedNormAnnexTakesItsMonthsNormAsADuration) {
  const IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*session.dm, 612);
  QString label, items;
  bool kestusShown = false, normPHShown = true;
  OnModal<TFDlgBOToolepinguLisaWnd>({[&](TFDlgBOToolepinguLisaWnd& a) {
    label = a.LabNormPH->text();
    kestusShown = a.EKestus->isVisible();
    normPHShown = a.ENormPH->isVisible();
    items = a.CBYleHPAlgKuu->itemText(0);
    Shot(a, "toolepingulisa");
    a.EKestus->clear();
    QTest::keyClicks(a.EKestus, QStringLiteral("168:00"));
    Click(a.BtnOK);
  }});
  EXPECT_TRUE(EditBO(Editor(3), lisa, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(label, QStringLiteral("&Normkuu"));
  EXPECT_TRUE(kestusShown);
  EXPECT_FALSE(normPHShown);
  EXPECT_EQ(items, vix::test::s(u"jaan..märts; apr..juuni; juuli..sept; okt..dets"));
  EXPECT_EQ(Db(QStringLiteral("SELECT NormPH FROM TAB_ToolepLisa WHERE UID = 612")), QStringLiteral("10080"));
  ContractDb().execute(QStringLiteral("UPDATE TAB_ToolepLisa SET NormPH = 9000 WHERE UID = 612"));
}

TEST_F(ContractDialogs, AHiddenLoadIsNeitherEditableNorWritten) {
  userSession.UserRights = RoleRights({rfTootajateHaldus}, test::FieldsWithout({coltKoormus}));
  const IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*session.dm, 612);
  bool enabled = true;
  OnModal<TFDlgBOToolepinguLisaWnd>({[&](TFDlgBOToolepinguLisaWnd& a) {
    enabled = a.SEKoormus->isEnabled();
    a.SEKoormus->setValue(2);
    Click(a.BtnOK);
  }});
  EXPECT_TRUE(EditBO(Editor(3), lisa, false)) << questions->errors.join("|").toStdString();
  EXPECT_FALSE(enabled);
  EXPECT_EQ(Db(QStringLiteral("SELECT CAST(Koormus * 10000 AS INTEGER) FROM TAB_ToolepLisa WHERE UID = 612")),
            QStringLiteral("5000"));
}

TEST_F(ContractDialogs, TheEarlierOpenAnnexEndsOnlyWithTheNewAnnexSaved) {
  const auto newAnnex = [&](const QString& kood) {
    const IBOToolepinguLisa open = GetBOOf<TBOToolepinguLisa>(*session.dm, test::kLisaLahtine);
    auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(open->Clone());
    lisa->Alates.Set(Day(2024, 3, 1));
    lisa->Kood.Set(kood);
    return lisa;
  };
  const QString kuni = QStringLiteral("SELECT COALESCE(Kuni, 0) FROM TAB_ToolepLisa WHERE UID = 621");
  questions->answer = true;
  // Yes, a refused save, then Cancel: the earlier annex stays open.
  bool stayed = false;
  OnModal<TFDlgBOToolepinguLisaWnd>({[&](TFDlgBOToolepinguLisaWnd& a) {
    Click(a.BtnOK);
    stayed = a.isVisible();
    Click(a.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(3), newAnnex(QStringLiteral("KEELD")), false));
  EXPECT_TRUE(stayed);
  ASSERT_EQ(questions->confirms.size(), 1);
  EXPECT_TRUE(questions->confirms[0].endsWith(vix::test::s(u"märkida lõpetatuks 29. veebruar 2024 seisuga?")));
  EXPECT_EQ(Db(kuni), QStringLiteral("0"));
  EXPECT_EQ(GetBOOf<TBOToolepinguLisa>(*session.dm, test::kLisaLahtine)->Kuni(), NoDate);
  // Yes and OK: both annexes stored.
  OnModal<TFDlgBOToolepinguLisaWnd>({[&](TFDlgBOToolepinguLisaWnd& a) { Click(a.BtnOK); }});
  EXPECT_TRUE(EditBO(Editor(3), newAnnex(QStringLiteral("2")), false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(Db(kuni), QString::number(Day(2024, 2, 29)));
  EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM TAB_ToolepLisa WHERE Tooleping = 502")), QStringLiteral("2"));
}

// An annex added after the earlier open one was ended by "Jah" is the annex list's current
// and highlighted row, with the keys in the list: the commands act on it at once.
TEST_F(ContractDialogs, AnAnnexAddedAfterEndingTheOpenOneIsTheCurrentRow) {
  questions->answer = true;
  QString current;
  int highlighted = -1;
  bool keysInList = false;
  bool editable = false;
  OnModal<TFDlgToolepingEkrWnd>({[&](TFDlgToolepingEkrWnd& d) {
    OnModal<TFDlgBOToolepinguLisaWnd>({[&](TFDlgBOToolepinguLisaWnd& a) {
      a.DEAlates->SetDate(Day(2024, 3, 1));
      Click(a.BtnOK);
      if (a.isVisible()) a.reject();
    }});
    d.ActAdd->trigger();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const vix::opf::IBaseBO focused = d.FocusedBO();
    current = focused ? focused->GetCaption() : QString();
    highlighted = static_cast<int>(d.VTList->selectionModel()->selectedRows().size());
    keysInList = d.focusWidget() == d.VTList;
    editable = d.ActEdit->isEnabled() && d.ActDel->isEnabled();
    d.reject();
  }});
  EditBO(Editor(2), Contract(test::kLepLahtine), false);
  ASSERT_EQ(questions->confirms.size(), 1) << questions->errors.join("|").toStdString();
  EXPECT_TRUE(current.contains(QStringLiteral("01.03.2024"))) << current.toStdString();
  EXPECT_EQ(highlighted, 1);
  EXPECT_TRUE(keysInList);
  EXPECT_TRUE(editable);
}

TEST_F(ContractDialogs, RangeDialogChecksTheRangeAndKeepsTheContractsRefusal) {
  const IBOTooleping contract = Contract(test::kLepFix);
  QStringList shown;
  bool stayed = false;
  OnModal<TFDlgSetNormHWnd>({[&](TFDlgSetNormHWnd& d) {
    Shot(d, "setnormh");
    d.DEKuni->SetDate(Day(2019, 6, 1));
    Click(d.BtnOK);
    d.DEKuni->SetDate(NoDate);
    Click(d.BtnOK);
    d.DEAlates->SetDate(Day(2020, 5, 1));
    d.DEKuni->SetDate(Day(2020, 5, 31));
    Click(d.BtnOK);
    stayed = d.isVisible();
    shown = questions->errors;
    d.DEAlates->SetDate(Day(2019, 5, 1));
    d.DEKuni->SetDate(Day(2019, 5, 31));
    d.ENormH->setText(QStringLiteral("150:30"));
    Click(d.BtnOK);
  }});
  EXPECT_TRUE(TFDlgSetNormHWnd::ExecuteForRange(contract, Day(2019, 5, 31), 0, Day(2019, 5, 31)));
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0], vix::test::s(u"Algus- ja lõppkuupäev peavad olema samas kuus!"));
  EXPECT_EQ(shown[1], vix::test::s(u"Nii algus- kui ka lõppkuupäev peab olema määratud!"));
  EXPECT_TRUE(shown[2].startsWith(vix::test::s(u"Puudub kehtiv lepingulisa kuupäeval ")));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(Db(QStringLiteral("SELECT NormH FROM TAB_Normtunnid WHERE LepLisa = 611")), QStringLiteral("9030"));
}

TEST_F(ContractDialogs, AVacationsDayCountFollowsItsDates) {
  for (bool pickers : {false, true}) {
    SCOPED_TRACE(pickers);
    userSession.UseDatePickers = pickers;
    const IBOIsik isik = GetBOOf<TBOIsik>(*session.dm, test::kIsikC);
    auto puhkus = vix::opf::NewBOOf<TBOPuhkus>(*session.dm);
    puhkus->Isik.Set(isik);
    QStringList offered;
    context.PickBOFromList = [&](const vix::opf::IAnyBOList& list, const QString&, const vix::opf::IBaseBO&,
                                 const vix::opf::IBaseBO&) {
      for (int i = 0; i < list->GetCount(); ++i) offered << list->GetItem(i)->GetCaption();
      return list->GetItem(0);
    };
    int days = -1, typed = -1, retypedDays = -1;
    vix::TIntDate end = NoDate, cleared = NoDate, retyped = NoDate;
    OnModal<TFDlgBOPuhkusWnd>({[&](TFDlgBOPuhkusWnd& d) {
      const auto setDate = [&](bool start, vix::TIntDate day) {
        if (pickers)
          (start ? d.DPAlgD : d.DPLopD)->setDate(vix::lib::ToQDate(day));
        else
          (start ? d.DEAlgD : d.DELopD)->SetDate(day);
      };
      const auto endDate = [&] { return pickers ? vix::lib::FromQDate(d.DPLopD->date()) : d.DELopD->Date(); };
      setDate(true, Day(2024, 7, 1));
      setDate(false, Day(2024, 7, 14));
      days = d.SEPaevi->value();
      d.SEPaevi->setValue(10);
      end = endDate();
      d.SEPaevi->setValue(14);
      if (!pickers) {
        d.DELopD->SetDate(NoDate);
        cleared = endDate();
        // A new end typed over the whole one: the count follows once it is whole.
        d.DELopD->setFocus();
        d.DELopD->selectAll();
        QTest::keyClicks(d.DELopD, QStringLiteral("20.07.2024"));
        retyped = endDate();
        retypedDays = d.SEPaevi->value();
        d.SEPaevi->setValue(14);
      } else {
        cleared = endDate();
      }
      typed = d.SEPaevi->value();
      if (!pickers) Shot(d, "puhkus");
      Click(d.BtnOK);
    }});
    EXPECT_TRUE(EditBO(Editor(40), puhkus, false)) << questions->errors.join("|").toStdString();
    // The vacation kinds by name, the seeded system ones among them; no other kind.
    EXPECT_TRUE(offered.contains(QStringLiteral("Lapsepuhkus")) && offered.contains(vix::test::s(u"Põhipuhkus")));
    EXPECT_FALSE(offered.contains(QStringLiteral("Haigus")) || offered.contains(vix::test::s(u"Töö")));
    QStringList sorted = offered;
    sorted.sort();
    EXPECT_EQ(offered, sorted);
    EXPECT_EQ(days, 14);
    EXPECT_EQ(end, Day(2024, 7, 10));
    EXPECT_EQ(cleared, Day(2024, 7, 14));
    if (!pickers) {
      EXPECT_EQ(retyped, Day(2024, 7, 20));
      EXPECT_EQ(retypedDays, 20);
    }
    EXPECT_EQ(typed, 14);
    ContractDb().execute(QStringLiteral("DELETE FROM TAB_Puhkused WHERE UID <> 800"));
  }
}

TEST_F(ContractDialogs, ASickLeaveOffersSicknessKindsOnly) {
  auto leht = vix::opf::NewBOOf<TBOHaigusleht>(*session.dm);
  leht->Isik.Set(GetBOOf<TBOIsik>(*session.dm, test::kIsikC));
  QStringList offered;
  context.PickBOFromList = [&](const vix::opf::IAnyBOList& list, const QString&, const vix::opf::IBaseBO&,
                               const vix::opf::IBaseBO&) {
    for (int i = 0; i < list->GetCount(); ++i) offered << list->GetItem(i)->GetCaption();
    return vix::opf::IBaseBO();
  };
  OnModal<TFDlgBOHaiguslehtWnd>({[&](TFDlgBOHaiguslehtWnd& d) {
    Shot(d, "haigusleht");
    Click(d.BtnOK);  // no kind: the absence's own check keeps the dialog open
    EXPECT_TRUE(d.isVisible());
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(41), leht, false));
  EXPECT_EQ(offered, (QStringList{"Haigus", "Haigusperioodi reserveering"}));  // every sickness kind by name
  ASSERT_FALSE(questions->errors.isEmpty());
  EXPECT_TRUE(questions->errors.last().contains(QStringLiteral("Puhkuseliik peab olema määratud")) ||
              questions->errors.last().contains(QStringLiteral("peab olema määratud")))
      << questions->errors.join("|").toStdString();
}

// "Puhkused" > Lisa over days that hold work: OK asks whether the vacation replaces that
// schedule; No saves nothing and keeps the dialog open, Yes saves the vacation with its items
// and deletes the work of its days. Sick leaves take the same editor's run.
TEST_F(ContractDialogs, AVacationOverWorkAsksAndReplacesIt) {
  const vix::TIntDate first = Day(2024, 12, 28), last = Day(2024, 12, 30);
  for (vix::TIntDate day : {first, first + 1})
    ContractDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                        "VALUES (502, %1, 480, 480, 210)")
                             .arg(day));
  const auto items = [&] {
    return Db(QStringLiteral("SELECT LIST((Kuupaev - %1) || ':' || Tooliik, ' ') FROM (SELECT Kuupaev, Tooliik FROM "
                             "TAB_Graafik WHERE Tooleping = 502 AND Kuupaev BETWEEN %1 AND %2 ORDER BY Kuupaev)")
                  .arg(first)
                  .arg(last));
  };
  const QString vacation = QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE Isik = 400 AND UID <> 800");
  context.PickBOFromList = [&](const vix::opf::IAnyBOList& list, const QString&, const vix::opf::IBaseBO&,
                               const vix::opf::IBaseBO&) {
    for (int i = 0; i < list->GetCount(); ++i)
      if (vix::opf::IdOf(list->GetItem(i)) == 211) return list->GetItem(i);
    return vix::opf::IBaseBO();
  };
  bool stayedOpen = false, closed = false;
  QString afterNo;
  int rowsBefore = -1, rowsAfter = -1;
  OnModal<TFDlgToolepingEkrWnd>({[&](TFDlgToolepingEkrWnd& d) {
    d.TabCntrlAlamObj->setCurrentIndex(1);
    rowsBefore = d.VTList->topLevelItemCount();
    OnModal<TFDlgBOPuhkusWnd>({[&](TFDlgBOPuhkusWnd& a) {
      a.DEAlgD->SetDate(first);
      a.DELopD->SetDate(last);
      Click(a.BtnOK);
      stayedOpen = a.isVisible();
      afterNo = items() + u'|' + Db(vacation);
      questions->answer = true;
      Click(a.BtnOK);
      closed = !a.isVisible();
      if (!closed) Click(a.BtnCancel);
    }});
    d.ActAdd->trigger();
    rowsAfter = d.VTList->topLevelItemCount();
    Click(d.BtnCancel);
  }});
  EditBO(Editor(2), Contract(test::kLepLahtine), false);
  const QString asked = vix::test::s(
      u"Töötajal Mari Maasikas on juba nendel kuupäevadel graafik. Kas soovid selle asendada puudumisega "
      u"\"Põhipuhkus\"?");
  EXPECT_EQ(questions->confirms, QStringList(2, asked));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(afterNo, QStringLiteral("0:210 1:210|0"));
  EXPECT_TRUE(closed) << questions->errors.join("|").toStdString();
  EXPECT_EQ(Db(vacation), QStringLiteral("1"));
  EXPECT_EQ(items(), QStringLiteral("0:211 1:211 2:211"));
  EXPECT_EQ(rowsAfter, rowsBefore + 1);
  EXPECT_TRUE(Editor(cid::IBOHaigusleht).EditBOOverride);
  ContractDb().execute(QStringLiteral("DELETE FROM TAB_Puhkused WHERE UID <> 800"));
  ContractDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Kuupaev BETWEEN %1 AND %2").arg(first).arg(last));
}

TEST_F(ContractDialogs, ABalanceOfFractionalDays) {
  auto saldo = vix::opf::NewBOOf<TBOPuhkuseSaldo>(*session.dm);
  saldo->Isik.Set(GetBOOf<TBOIsik>(*session.dm, test::kIsikC));
  saldo->Kuupaev.Set(Day(2021, 1, 1));
  QString title;
  OnModal<TFDlgBOPuhkuseSaldoWnd>({[&](TFDlgBOPuhkuseSaldoWnd& d) {
    title = d.windowTitle();
    d.SESaldo->setValue(2.5);
    Shot(d, "puhkusesaldo");
    Click(d.BtnOK);
  }});
  EXPECT_TRUE(EditBO(Editor(48), saldo, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(title, QStringLiteral("Puhkuse saldo"));
  EXPECT_EQ(Db(QStringLiteral("SELECT CAST(Saldo * 10000 AS INTEGER) FROM TAB_PuhkuseSaldo")), QStringLiteral("25000"));
}

TEST_F(ContractDialogs, DeleteAsksWithNoAsDefaultOnEveryTab) {
  ContractDb().execute(
      QStringLiteral("INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (802, 400, 211, 45600, 45601)"));
  int before = -1, after = -1;
  OnModal<TFDlgToolepingEkrWnd>({[&](TFDlgToolepingEkrWnd& d) {
    d.TabCntrlAlamObj->setCurrentIndex(1);
    Shot(d, "toolepingekr-puhkused");
    before = d.VTList->topLevelItemCount();
    for (int i = 0; i < before; ++i)
      if (d.VTList->topLevelItem(i)->text(0) == QStringLiteral("04.11.2024"))
        d.VTList->setCurrentItem(d.VTList->topLevelItem(i));
    questions->answer = true;
    d.ActDel->trigger();
    after = d.VTList->topLevelItemCount();
    Click(d.BtnCancel);
  }});
  EditBO(Editor(2), Contract(test::kLepTyhi), false);
  ASSERT_EQ(questions->confirmsDefaultNo.size(), 1);
  EXPECT_TRUE(questions->confirmsDefaultNo[0].startsWith(QStringLiteral("Kas tõesti soovid puhkuse \"")));
  EXPECT_TRUE(questions->confirmsDefaultNo[0].endsWith(QStringLiteral("\" kustutada?")));
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE UID = 802")), QStringLiteral("0"));
}

// Every contract editor: a text typed into one field stays while another field is changed
// (the annex both with a norm day and with a fixed norm's month); `ruled` are the pairs whose
// typed field the rules set from the changed one.
TEST_F(ContractDialogs, TypedTextOutlivesAnotherFieldsChange) {
  for (const EditorRow& row : EveryContractEditor()) {
    SCOPED_TRACE(Editor(row.classId).Name.toStdString());
    QStringList lost;
    OnModal<TFBaseBODlgWnd>({[&](TFBaseBODlgWnd& d) {
      lost = TypedTextsLost(d, row.ruled);
      d.reject();
    }});
    EditBO(Editor(row.classId), row.bo, false);
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
  }
}

// Every contract editor's number fields by keys (the annex's "Koormus", the vacation
// balance's days): each shows and takes the decimal comma, has its whole text selected when
// Tab, Shift+Tab or its Alt letter reach it, takes no decimal more than it keeps, and a text
// that is no number is refused in words on Return with the text kept (a spin box put its
// last number back and the dialog saved that one).
TEST_F(ContractDialogs, EveryContractEditorsNumberFieldsByKeys) {
  QStringList found;
  for (const EditorRow& row : EveryContractEditor()) {
    SCOPED_TRACE(Editor(row.classId).Name.toStdString());
    QStringList faults{QStringLiteral("not opened")};
    OnModal<TFBaseBODlgWnd>({[&](TFBaseBODlgWnd& d) {
      test::NumberFields(d, &found);
      faults = test::NumberFieldFaults(d, *questions);
      d.reject();
    }});
    EditBO(Editor(row.classId), row.bo, false);
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
  }
  for (const char* field : {"SEKoormus", "SESaldo"})
    EXPECT_FALSE(found.filter(QLatin1String(field)).isEmpty()) << field << "\n" << found.join(u'\n').toStdString();
  questions->errors.clear();
}

// Every contract editor, and a new person's, works by keyboard alone: it opens in its first
// field, Tab walks its controls by their places (the person's "Lisa" after its fields, not
// after "Salvesta" and "Tühista") and each tab's, and no two captions shown together share
// an Alt letter (the annex's "Alates" and "Amet" once did).
TEST_F(ContractDialogs, EveryContractEditorByKeyboard) {
  std::vector<EditorRow> rows = EveryContractEditor();
  rows.push_back({cid::IBOIsik, vix::opf::NewBOOf<TBOIsik>(*session.dm), {}});
  for (const EditorRow& row : rows) {
    SCOPED_TRACE(Editor(row.classId).Name.toStdString());
    QStringList faults{QStringLiteral("not opened")};
    OnModal<TFBaseBODlgWnd>({[&](TFBaseBODlgWnd& d) {
      faults = test::KeyboardFaults(d);
      d.reject();
    }});
    EditBO(Editor(row.classId), row.bo, false);
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
  }
}

// Every contract editor by keyboard alone, with date edits and with date pickers: each
// reference field opens its picker by Space and by a letter (the picker's search text), each
// date field and date picker its calendar by Alt+Down and F4.
TEST_F(ContractDialogs, EveryEditorsFieldsOpenByKeys) {
  test::TKeyFieldProbe probe(context, *questions);
  for (bool pickers : {false, true}) {
    userSession.UseDatePickers = pickers;
    for (const EditorRow& row : EveryContractEditor()) {
      SCOPED_TRACE(Editor(row.classId).Name.toStdString() + (pickers ? " pickers" : ""));
      QStringList failures;
      OnModal<TFBaseBODlgWnd>({[&](TFBaseBODlgWnd& d) {
        failures = probe.Probe(d);
        d.reject();
      }});
      EditBO(Editor(row.classId), row.bo, false);
      EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    }
  }
  // Among them the annex's position and the absences' dates, as edits and as pickers.
  for (const char* field : {"CEAmet", "DEAlgD", "DELopD"})
    EXPECT_EQ(probe.Fields.count(QLatin1String(field)), 4) << field;
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace qor
