// The extra-pay, typical-day and template-schedule dialogs over a real embedded database:
// what is typed is read back with SQL after OK, nothing before it, and the pictures of
// scripts/screenshot-dialogs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/guid.h"
#include "schedule/bolisatasu.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "schedule/userrights.h"
#include "shell/edits/clockedit.h"
#include "shell/edits/dateedit.h"
#include "shell/main/editors.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/schedule/dlglisatasu.h"
#include "shell/schedule/dlgtyypgr.h"
#include "shell/schedule/dlgtyyppaev.h"
#include "shell/schedule/dlgtyyptoo.h"
#include "shell/shellfixture.h"
#include "support/shorthand.h"
#include "support/testcore.h"
#include "views/schedule/tooitemfixture.h"

namespace qor {
namespace {

using vix::opf::GetBOOf;
using vix::opf::NewBOOf;
using vix::test::Day;

using test::h;

// Fixture whose tests run modal dialogs without a user. OnModal is given a handler before the call
// that opens the window, because EditBO and trigger() return only once that dialog has closed.
// Handlers nest the same way: inside a day dialog's handler another is set up just before the
// action that opens the item dialog. Values are carried out in locals and compared after the edit
// returns.
class TyypDialogs : public test::WindowTest {
 protected:
  // The base set-up runs first, then the session is pointed at the database's data manager. The
  // pick function has to be the dialog one, since ChooseInNextPicker waits for a real
  // TFDlgSelectBOWnd.
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = session.dm;
    context.PickBOFromList = PickBOFromListDlg;
    InstallEditDialogs(context);
    RegisterProgramEditors(qor::test::TestEditors());
  }
  void TearDown() override {
    // The tests count rows of whole tables without a WHERE, so rows left by one test would spoil
    // the counts of the next.
    for (const char* table : {"TAB_Lisatasu", "TAB_Tyyppaev", "TAB_Tyypgraafik"})
      test::ItemDb().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    WindowTest::TearDown();
  }
  TDataMngrFireBirdUIB& dm() { return *session.dm; }
  // Dereferences the lookup without a check, so the class must have an editor registered, which
  // SetUp does before a test body runs.
  const TBOEditorClass& Editor(int classId) { return *EditorClassForBO(vix::opf::BOClassGUID(classId)); }
  // For queries without parameters that give one number; those needing an id call queryInt
  // directly with a bound :U.
  static int Sql(const char* sql) { return test::ItemDb().queryInt(QString::fromUtf8(sql)); }
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // OK of `d`; a dialog that stays open fails the test and is cancelled.
  void Ok(TFBaseDlgWnd& d) {
    // A real mouse click, so a disabled OK button does nothing and the dialog stays open.
    Click(d.BtnOK);
    if (!d.isVisible()) return;
    ADD_FAILURE() << "stayed open: " << questions->errors.join("|").toStdString();
    // Without this the modal loop would go on and the test would hang. ADD_FAILURE does not
    // return, so the cancel is reached.
    Click(d.BtnCancel);
  }
  // Types a clock and leaves the edit.
  static void ClockTo(TClockEdit* edit, const char* text) { TypeOver(edit, QString::fromLatin1(text)); }
  // Chooses `bo` in the object picker that opens next; `rows` receives the names it offered.
  static void ChooseInNextPicker(const vix::opf::IBaseBO& bo, QStringList* rows = nullptr) {
    // The handler runs after this function has returned, so `bo` is captured by copy. `rows` is
    // copied as a pointer, and the list it points to must outlive the picker.
    OnModal<TFDlgSelectBOWnd>({[bo, rows](TFDlgSelectBOWnd& d) {
      d.FocusListBO(bo);
      const QAbstractItemModel* shown = d.VTList->model();
      // Names are appended to what the list already holds, so a caller reusing a list clears it
      // first. A null `rows` ends the loop at once.
      for (int r = 0; rows && r < shown->rowCount(); ++r) *rows << shown->index(r, 0).data().toString();
      // trigger() does nothing on a disabled action, so the OK state is brought up to date after
      // the row was focused from code.
      d.UpdateOK();
      d.ActOK->trigger();
      // A refused choice still closes the picker, and the test goes on to fail on its own
      // expectations instead of hanging.
      if (d.isVisible()) d.reject();
    }});
  }
  // Texts of one column for the whole tree, a parent before its children, so a shift is followed
  // by its nested activity. The iterator takes a non-const widget, hence the cast; nothing is
  // changed through it.
  static QStringList Rows(const QTreeWidget* list, int column) {
    QStringList rows;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(list)); *it; ++it) rows << (*it)->text(column);
    return rows;
  }
  static QStringList Tabs(const QTabBar* tabs) {
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    return captions;
  }
  // A new, unsaved pay with contract, date and kind set but no sum or hours. The date decides
  // which codes ExtraPayCodes expects to be offered.
  IBOLisatasu ContractPay() {
    auto pay = NewBOOf<TBOLisatasu>(dm());
    pay->Tooleping.Set(GetBOOf<TBOTooleping>(dm(), test::kLeping));
    pay->Kuupaev.Set(Day(2024, 3, 5));
    pay->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(dm(), test::kLisatasuLiik));
    return pay;
  }
  // A stored typical day with a shift of 8:00 for 9 hours; with an activity at 9:00 for an
  // hour inside it when `nested`.
  IBOTyyppaev StoredDay(bool nested) {
    auto day = NewBOOf<TBOTyyppaev>(dm());
    day->Name.Set(QStringLiteral("Päevane"));
    day->Category.Set(GetBOOf<TBOTyypaevaKategooria>(dm(), test::kTyypPCategory));
    auto shift = NewBOOf<TBOTyyppaevaItem>(dm());
    // Each item is given its day as well as being added to a list: the shift to the day's shifts,
    // the activity to the shift's children.
    shift->Tyyppaev.Set(day);
    shift->Tooliik.Set(GetBOOf<TBOTooliik>(dm(), test::kVahetus));
    shift->AlgMinut.Set(h(8));
    shift->Kestus.Set(h(9));
    day->Vahetused()->AddChild(shift);
    if (nested) {
      auto activity = NewBOOf<TBOTyyppaevaItem>(dm());
      activity->Tyyppaev.Set(day);
      activity->Tooliik.Set(GetBOOf<TBOTooliik>(dm(), test::kToo));
      // The start of a nested item counts from its parent's start: 8:00 plus 1 hour gives the
      // activity at 9:00.
      activity->AlgMinut.Set(h(1));
      activity->Kestus.Set(h(1));
      shift->AddChild(activity);
    }
    // One save of the day stores the shift and the nested activity with it.
    day->Save();
    return day;
  }

  // A member, so it is built before SetUp, which already takes the data manager from it, and it
  // outlives TearDown.
  test::ItemSession session;
};

// The sum and the hours typed into both extra-pay dialogs, read back after the save; a
// stored sum of four decimals is shown with them and saved again unchanged.
TEST_F(TyypDialogs, ExtraPayTypedIntoBothDialogs) {
  // The typed texts and what the database should hold: the sum in ten-thousandths, the time in
  // minutes. "12,5" gives 12.5 * 10000 = 125000 and "7:30" gives 7 * 60 + 30 = 450; an empty field
  // reads back as 0.
  struct Case {
    const char* summa;
    const char* tunnid;
    int storedSumma;
    int storedTooH;
  };
  const Case cases[] = {{"12,5", "", 125000, 0}, {"", "7:30", 0, 450}, {"-3", "0:45", -30000, 45}};
  const auto day = StoredDay(false);
  for (int classId : {cid::IBOLisatasu, cid::IBOTyyppaevaLisatasu}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << classId << " " << c.summa << "/" << c.tunnid);
      // Written against the base dialog class, so one handler serves both the contract's and the
      // typical day's dialog.
      OnModal<TFDlgBaseLisatasuWnd>({[&](TFDlgBaseLisatasuWnd& d) {
        d.SetTasuliik(GetBOOf<TBOLisatasuLiik>(dm(), test::kLisatasuLiik));
        // keyClicks inserts into the text already there, so whatever the dialog filled in is
        // cleared before typing.
        d.ESumma->setText(QString());
        QTest::keyClicks(d.ESumma, QString::fromUtf8(c.summa));
        d.ETooH->setText(QString());
        QTest::keyClicks(d.ETooH, QString::fromUtf8(c.tunnid));
        Ok(d);
      }});
      int stored = 0;
      if (classId == cid::IBOLisatasu) {
        auto pay = ContractPay();
        // An assertion, because after a failed edit there would be no stored row to look up by id.
        ASSERT_TRUE(EditBO(Editor(classId), pay, false)) << questions->errors.join("|").toStdString();
        stored = pay->GetID();
      } else {
        auto pay = NewBOOf<TBOTyyppaevaLisatasu>(dm());
        // A typical day's pay reaches the database through its owner: it is edited, added to the
        // day's list, and written when the day is saved. Its id is therefore read only after that
        // save.
        pay->SetOwner(day);
        ASSERT_TRUE(EditBOEx(Editor(classId), pay, true, nullptr)) << questions->errors.join("|").toStdString();
        day->Lisatasud()->AddChild(pay);
        day->Vahetused();  // read: the day's check counts the shifts held
        day->Save();
        stored = pay->GetID();
      }
      const QString table = classId == cid::IBOLisatasu ? "TAB_Lisatasu" : "TAB_TyyppaevaLisatasu";
      // Scaling to a whole number compares all four decimals exactly, free of floating point and
      // of the locale's decimal sign.
      EXPECT_EQ(test::ItemDb().queryInt("SELECT CAST(Summa * 10000 AS INTEGER) FROM " + table + " WHERE UID = :U",
                                        {{u"U", stored}}),
                c.storedSumma);
      EXPECT_EQ(test::ItemDb().queryInt("SELECT TooH FROM " + table + " WHERE UID = :U", {{u"U", stored}}),
                c.storedTooH);
    }
  }
  // Four decimals shown as stored, and saved again unchanged.
  test::ItemDb().execute(QStringLiteral("UPDATE TAB_Lisatasu SET Summa = 1.2345"));
  // Any of the contract pays stored by the loop would do, as the update above gave them all the
  // same sum.
  const int id = Sql("SELECT MIN(UID) FROM TAB_Lisatasu");
  auto pay = GetBOOf<TBOLisatasu>(dm(), id);
  // The sum was changed by SQL behind the object's back, so the object is read again before it is
  // shown.
  pay->Refresh();
  QString shown;
  OnModal<TFDlgBOLisatasuWnd>({[&](TFDlgBOLisatasuWnd& d) {
    shown = d.ESumma->text();
    // Changing the note gives the save something to write. Had the dialog cut the sum to two
    // decimals, 12300 would come back instead of 12345.
    d.MMarkus->setPlainText(QStringLiteral("Öine inventuur"));
    Ok(d);
  }});
  ASSERT_TRUE(EditBO(Editor(cid::IBOLisatasu), pay, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(shown, "1,2345");
  EXPECT_EQ(
      test::ItemDb().queryInt("SELECT CAST(Summa * 10000 AS INTEGER) FROM TAB_Lisatasu WHERE UID = :U", {{u"U", id}}),
      12345);
  EXPECT_EQ(test::ItemDb().queryText("SELECT Markused FROM TAB_Lisatasu WHERE UID = :U", {{u"U", id}}),
            "Öine inventuur");
}

// The code picker of a contract's extra pay offers the codes valid on its date; that of a
// typical day's extra pay every code. The picture of each dialog.
TEST_F(TyypDialogs, ExtraPayCodes) {
  auto kood = [&](int id) { return GetBOOf<TBOAnalyytikaKood>(dm(), id); };
  auto pay = ContractPay();
  pay->Allyksus.Set(GetBOOf<TBOAllyksus>(dm(), test::kAllyksus));
  pay->Summa.Set(vix::Currency::fromRaw(125000));
  pay->Tunnid.Set(h(2));
  pay->Markused.Set(QStringLiteral("Öövahetus laos"));
  QStringList offered;
  QString date;
  // Starts as true so that the expectation of false also fails if the handler did not run.
  bool delBefore = true;
  OnModal<TFDlgBOLisatasuWnd>({[&](TFDlgBOLisatasuWnd& d) {
    date = d.DEDate->text();
    delBefore = d.ActDelAnal->isEnabled();
    // Two ways of adding are covered: Ctrl+Insert in the list, then the action. Each opens its own
    // picker, so each needs its choice set up beforehand.
    ChooseInNextPicker(kood(test::kKood1), &offered);
    QTest::keyClick(d.VTAnal, Qt::Key_Insert, Qt::ControlModifier);
    ChooseInNextPicker(kood(test::kKood2));
    d.ActAddAnal->trigger();
    Shot(d, "lisatasu");
    Ok(d);
  }});
  ASSERT_TRUE(EditBO(Editor(cid::IBOLisatasu), pay, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(date, "05.03.2024");
  EXPECT_FALSE(delBefore);
  // "Vana" is absent here for 5 March 2024 but is offered further down, where the pay belongs to a
  // typical day and has no date.
  EXPECT_EQ(offered, QStringList({"Ehitus", "Remont"}));
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM TAB_LisatasuAnalyytika"), 2);

  auto dayPay = NewBOOf<TBOTyyppaevaLisatasu>(dm());
  dayPay->SetOwner(StoredDay(false));
  dayPay->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(dm(), test::kLisatasuLiik));
  dayPay->Summa.Set(vix::Currency::fromRaw(125000));
  // The picker helper appends, so the names from the contract's dialog must go first.
  offered.clear();
  QStringList left;
  OnModal<TFDlgBaseLisatasuWnd>({[&](TFDlgBaseLisatasuWnd& d) {
    ChooseInNextPicker(kood(test::kKoodVana), &offered);
    d.ActAddAnal->trigger();
    ChooseInNextPicker(kood(test::kKood1));
    d.ActAddAnal->trigger();
    // The delete action works on the current row. Of the two codes picked, the first goes and
    // "Ehitus" remains.
    d.VTAnal->setCurrentItem(d.VTAnal->topLevelItem(0));
    Shot(d, "tyyppaevalisatasu");
    d.ActDelAnal->trigger();
    left = Rows(d.VTAnal, 0);
    Ok(d);
  }});
  // The pay is not added to its day or saved here; the checks concern what the dialog showed.
  ASSERT_TRUE(EditBOEx(Editor(cid::IBOTyyppaevaLisatasu), dayPay, true, nullptr));
  EXPECT_EQ(offered, QStringList({"Ehitus", "Remont", "Vana"}));
  EXPECT_EQ(left, QStringList({"Ehitus"}));
}

// Without the right to see extra pays the typical day has no tabs; with it, an activity
// nested under the shift and an extra pay added on the other tab wait for the day's OK,
// are stored together then, and are gone after Cancel.
TEST_F(TyypDialogs, TypicalDayTabs) {
  const auto day = StoredDay(false);
  // The first argument, false, takes away the right to see extra pays. Setting the pointer back to
  // null below brings the tabs back.
  userSession.UserRights = std::make_shared<const TUserRights>(false, 0, 0, TToolepinguAndmevaljad());
  bool tabsShown = true;
  QStringList header;
  OnModal<TFDlgBOTyyppaevWnd>({[&](TFDlgBOTyyppaevWnd& d) {
    tabsShown = d.TabCGrLT->isVisible();
    for (int c = 0; c < d.VTList->columnCount(); ++c) header << d.VTList->headerItem()->text(c);
    Click(d.BtnCancel);
  }});
  // Cancel makes EditBO return false.
  EXPECT_FALSE(EditBO(Editor(cid::IBOTyyppaev), day, false));
  EXPECT_FALSE(tabsShown);
  EXPECT_EQ(header, (QStringList{"Alates", "Kuni", "Nimi", "Kestus"}));
  userSession.UserRights = nullptr;

  // Cancel has to come first: both rounds edit the same day object, so the second also shows that
  // the cancelled items did not stay in it. After a confirmed round the expected lists would be
  // longer.
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    QStringList activities, pays, payHeader;
    int rowsBeforeOK = -1;
    OnModal<TFDlgBOTyyppaevWnd>({[&](TFDlgBOTyyppaevWnd& d) {
      EXPECT_TRUE(d.TabCGrLT->isVisible());
      OnModal<TFDlgTyyppaevaTooWnd>({[&](TFDlgTyyppaevaTooWnd& item) {
        item.SetTooliik(GetBOOf<TBOTooliik>(dm(), test::kToo));
        // Typed as clock times but stored from the start of the shift: 9:00 - 8:00 = 60 minutes,
        // the AlgMinut looked for below.
        ClockTo(item.EAlgKell, "9:00");
        ClockTo(item.ELopKell, "10:30");
        Ok(item);
      }});
      d.ActAddChild->trigger();
      activities = Rows(d.VTList, 2);
      Shot(d, "tyyppaev-graafik");
      // Both tabs share one list and one add action. After the switch the list has the pay columns
      // and ActAddChild opens the extra-pay dialog.
      d.TabCGrLT->setCurrentIndex(1);
      for (const auto& [summa, tunnid] : {std::pair{"12,5", ""}, std::pair{"", "1:15"}}) {
        OnModal<TFDlgBaseLisatasuWnd>({[&, summa, tunnid](TFDlgBaseLisatasuWnd& p) {
          p.SetTasuliik(GetBOOf<TBOLisatasuLiik>(dm(), test::kLisatasuLiik));
          p.ESumma->clear();
          QTest::keyClicks(p.ESumma, QString::fromUtf8(summa));
          p.ETooH->clear();
          QTest::keyClicks(p.ETooH, QString::fromUtf8(tunnid));
          Ok(p);
        }});
        d.ActAddChild->trigger();
      }
      for (int c = 0; c < d.VTList->columnCount(); ++c) payHeader << d.VTList->headerItem()->text(c);
      // Name, sum and hours joined by bars. A missing sum is shown as 0,00 whereas missing hours
      // leave the cell empty.
      for (QTreeWidgetItemIterator it(d.VTList); *it; ++it)
        pays << (*it)->text(0) + u'|' + (*it)->text(1) + u'|' + (*it)->text(2);
      Shot(d, "tyyppaev-lisatasud");
      // Counted while the dialog is still open: the one stored shift and no pays make 1, so
      // neither the new activity nor the pays have been written yet.
      rowsBeforeOK = Sql("SELECT COUNT(*) FROM TAB_TyyppaevaDef") + Sql("SELECT COUNT(*) FROM TAB_TyyppaevaLisatasu");
      // Leaving from the first tab means the pays must be kept while their tab is not shown.
      d.TabCGrLT->setCurrentIndex(0);
      if (confirm)
        Ok(d);
      else
        Click(d.BtnCancel);
    }});
    EXPECT_EQ(EditBO(Editor(cid::IBOTyyppaev), day, false), confirm) << questions->errors.join("|").toStdString();
    EXPECT_EQ(activities, (QStringList{"Päev", "Töö"}));
    EXPECT_EQ(payHeader, (QStringList{"Nimi", "Summa", "Tunnid"}));
    EXPECT_EQ(pays, (QStringList{"Öötasu|12,50|", "Öötasu|0,00|1:15"}));
    EXPECT_EQ(rowsBeforeOK, 1);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM TAB_TyyppaevaDef WHERE Parent IS NOT NULL AND AlgMinut = 60"), confirm ? 1 : 0);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM TAB_TyyppaevaLisatasu"), confirm ? 2 : 0);
  }
  // After the confirmed round the two pays hold 12.5 and 0, together 125000 ten-thousandths.
  EXPECT_EQ(Sql("SELECT CAST(SUM(Summa) * 10000 AS INTEGER) FROM TAB_TyyppaevaLisatasu"), 125000);
}

// A new template: the two dialogs' captions, its flags, its OK rule, a day built from a
// typical day on the Friday tab and a free day; stored on OK. Then the holiday rule changed,
// days moved and deleted.
TEST_F(TyypDialogs, TemplateSchedule) {
  // The nested day lets the test see that copying a typical day into the template keeps the
  // activity under its shift.
  const auto day = StoredDay(true);
  auto t = NewBOOf<TBOTyypgraafik>(dm());
  QList<bool> okStates;
  QStringList captions, dayTabs, dayBoxes, dayRows, rows;
  OnModal<TFDlgBOTyypgraafikWnd>({[&](TFDlgBOTyypgraafikWnd& d) {
    captions << d.windowTitle();
    // OK is tried three times: with nothing filled in, with name, category, days and holiday rule
    // set, and with the name cleared again. Only the second allows it.
    okStates << d.ActOK->isEnabled();
    d.EName->setText(QStringLiteral("Viis päeva"));
    d.SetCategory(GetBOOf<TBOTyypgraafikuCategory>(dm(), test::kTyypGrCategory));
    for (int i = 0; i < 5; ++i) Click(d.ChBDays[static_cast<std::size_t>(i)]);
    d.CBPyhadel->setCurrentIndex(0);
    okStates << d.ActOK->isEnabled();
    d.EName->clear();
    okStates << d.ActOK->isEnabled();
    d.EName->setText(QStringLiteral("Viis päeva"));
    OnModal<TFDlgTyypGrPaevWnd>({[&](TFDlgTyypGrPaevWnd& p) {
      captions << p.windowTitle();
      dayTabs << Tabs(p.TabCPaevad).join(u'/');
      QString boxes;
      // One letter per box: X checked, a dot unchecked, both enabled; x checked and - unchecked,
      // both disabled. "XXXXX--XX" means the template's five days and the two holiday options are
      // on, and the two days outside the template cannot be chosen.
      for (QCheckBox* b : p.ChB)
        boxes += b->isChecked() ? (b->isEnabled() ? u'X' : u'x') : (b->isEnabled() ? u'.' : u'-');
      dayBoxes << boxes;
      // Unchecking R on a tab without items moves it to a tab of its own, as the captions "…/R"
      // show.
      Click(p.ChB[4]);
      dayTabs << Tabs(p.TabCPaevad).join(u'/');
      // The typical day goes to the tab in front, so the Friday tab is chosen first; its items
      // then carry only R's flag, 16.
      p.TabCPaevad->setCurrentIndex(1);
      ChooseInNextPicker(day);
      p.ActAddTP->trigger();
      dayRows = Rows(p.VTList, 2);
      dayTabs << Tabs(p.TabCPaevad).join(u'/');
      Shot(p, "tyypgrpaev");
      Ok(p);
    }});
    d.ActAddChild->trigger();
    // Adds a free day after the one just built. It has no items, so it shows up in the day count
    // but not in TAB_TyypGrPaev.
    d.ActAddVaba->trigger();
    rows = Rows(d.VTList, 1);
    Ok(d);
  }});
  ASSERT_TRUE(EditBO(Editor(cid::IBOTyypgraafik), t, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(okStates, (QList<bool>{false, true, false}));
  EXPECT_EQ(captions, (QStringList{"Tüüpgraafik", "Tüüpgraafiku päev"}));
  EXPECT_EQ(dayTabs, (QStringList{"E, T, K, N, R, Püha eel, Pühal", "E, T, K, N, Püha eel, Pühal/R",
                                  "E, T, K, N, Püha eel, Pühal/R"}));
  EXPECT_EQ(dayBoxes, QStringList{"XXXXX--XX"});
  EXPECT_EQ(dayRows, (QStringList{"Päev", "Töö"}));
  // Stops the test before rows[1] is read from a list that is too short.
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1], "Vaba päev");
  const int id = t->GetID();
  // The five days take the low bits, 1 + 2 + 4 + 8 + 16 = 31, and the holiday rule at index 0 adds
  // 256, giving 287.
  EXPECT_EQ(test::ItemDb().queryInt("SELECT Flags FROM TAB_Tyypgraafik WHERE UID = :U", {{u"U", id}}), 287);
  EXPECT_EQ(test::ItemDb().queryInt("SELECT Paevi FROM TAB_Tyypgraafik WHERE UID = :U", {{u"U", id}}), 2);
  // The shift and its activity: day 1, Friday only.
  EXPECT_EQ(test::ItemDb().queryText(
                "SELECT LIST(COALESCE(Parent, 0) || ':' || Paev || ':' || Flags || ':' || Tooliik, ' ') FROM "
                "(SELECT IIF(Parent IS NULL, 0, 1) AS Parent, Paev, Flags, Tooliik FROM TAB_TyypGrPaev ORDER BY UID)"),
            QString("0:1:16:%1 1:1:16:%2").arg(test::kVahetus).arg(test::kToo));

  // The holiday moves the day on; the first day up and the last down change nothing; the
  // first day moved down.
  QStringList before, after;
  OnModal<TFDlgBOTyypgraafikWnd>({[&](TFDlgBOTyypgraafikWnd& d) {
    d.CBPyhadel->setCurrentIndex(2);
    before = Rows(d.VTList, 1);
    d.FocusRow(0);
    EXPECT_FALSE(d.ActMoveUp->isEnabled());
    // Called directly because trigger() is ignored while the action is disabled. This shows that
    // the method itself leaves the list alone at its edge, as the call for the last row does
    // below.
    d.ActMoveUpExecute();
    d.FocusRow(1);
    EXPECT_FALSE(d.ActMoveDown->isEnabled());
    d.ActMoveDownExecute();
    EXPECT_EQ(Rows(d.VTList, 1), before);
    d.FocusRow(0);
    d.ActMoveDown->trigger();
    after = Rows(d.VTList, 1);
    // The focus follows the moved day to its new row.
    EXPECT_EQ(d.FocusedRow(), 1);
    Shot(d, "tyypgraafik");
    Ok(d);
  }});
  ASSERT_TRUE(EditBO(Editor(cid::IBOTyypgraafik), t, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(after, (QStringList{before[1], before[0]}));
  // The day bits stay at 31 while the holiday part changes from 256 to 512, giving 543.
  EXPECT_EQ(test::ItemDb().queryInt("SELECT Flags FROM TAB_Tyypgraafik WHERE UID = :U", {{u"U", id}}), 543);
  // The free day is now day 1 and has no rows, so the lowest stored day number is that of the
  // shift and its activity, 2.
  EXPECT_EQ(Sql("SELECT MIN(Paev) FROM TAB_TyypGrPaev"), 2);
  // The free first day deleted: the shifts move to day 1.
  OnModal<TFDlgBOTyypgraafikWnd>({[&](TFDlgBOTyypgraafikWnd& d) {
    d.FocusRow(0);
    d.ActDelChild->trigger();
    // Column 0 holds the day number: the remaining day is renumbered from 2 to 1 at once in the
    // dialog, and the stored rows follow on OK.
    rows = Rows(d.VTList, 0);
    Ok(d);
  }});
  ASSERT_TRUE(EditBO(Editor(cid::IBOTyypgraafik), t, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(rows, QStringList{"1"});
  EXPECT_EQ(test::ItemDb().queryInt("SELECT Paevi FROM TAB_Tyypgraafik WHERE UID = :U", {{u"U", id}}), 1);
  EXPECT_EQ(Sql("SELECT MAX(Paev) FROM TAB_TyypGrPaev"), 1);
}

// Unchecking the last option of a tab holding a stored and a new item asks; Yes takes both
// out of the day, which keeps only its other tab's item after OK.
TEST_F(TyypDialogs, TemplateDayTabLosesItsLastOption) {
  auto t = NewBOOf<TBOTyypgraafik>(dm());
  t->Name.Set(QStringLiteral("Nädal"));
  t->Category.Set(GetBOOf<TBOTyypgraafikuCategory>(dm(), test::kTyypGrCategory));
  t->SetOptions(TTyypGrOptions(287));
  auto items = std::make_shared<vix::opf::TBaseBOList<TBOTyypgraafikuItem>>();
  // 15 is E, T, K and N together (1 + 2 + 4 + 8) and 16 is R alone, so the day opens with one tab
  // for each item and a third for the options that no item uses.
  for (std::uint16_t flags : {15, 16}) {
    auto item = NewBOOf<TBOTyypgraafikuItem>(dm());
    item->SetOwner(t);
    item->Tooliik.Set(GetBOOf<TBOTooliik>(dm(), test::kToo));
    item->AlgMinut.Set(h(8));
    item->Kestus.Set(h(4));
    item->SetOptions(TTyypGrOptions(flags));
    items->Add(item);
  }
  // Days are numbered from 1; both items belong to the first.
  t->SetPaevaItems(1, items);
  t->Save();
  ASSERT_EQ(Sql("SELECT COUNT(*) FROM TAB_TyypGrPaev"), 2);
  // The answer is set before the dialogs open, as the question comes up in the middle of the click
  // on the checkbox.
  questions->answer = true;
  QStringList tabs;
  OnModal<TFDlgBOTyypgraafikWnd>({[&](TFDlgBOTyypgraafikWnd& d) {
    OnModal<TFDlgTyypGrPaevWnd>({[&](TFDlgTyypGrPaevWnd& p) {
      tabs << Tabs(p.TabCPaevad).join(u'/');
      p.TabCPaevad->setCurrentIndex(1);
      OnModal<TFDlgTyypGPTooWnd>({[&](TFDlgTyypGPTooWnd& item) {
        item.SetTooliik(GetBOOf<TBOTooliik>(dm(), test::kToo2));
        // Placed clear of the stored item, which runs from 8:00 to 12:00.
        ClockTo(item.EAlgKell, "13:00");
        ClockTo(item.ELopKell, "14:00");
        Ok(item);
      }});
      p.ActAddChild->trigger();
      // Two top-level rows, the stored item and the new one, show that the tab holds both kinds
      // when its option is taken away.
      tabs << QString::number(p.VTList->topLevelItemCount());
      // R is the only option of this tab, so unchecking it would leave the items without a day.
      // After Yes the tab disappears and R joins the unused holiday options.
      Click(p.ChB[4]);
      tabs << Tabs(p.TabCPaevad).join(u'/');
      Ok(p);
    }});
    d.FocusRow(0);
    d.ActEdiChild->trigger();
    Ok(d);
  }});
  ASSERT_TRUE(EditBO(Editor(cid::IBOTyypgraafik), t, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(tabs, (QStringList{"E, T, K, N/R/Püha eel, Pühal", "2", "E, T, K, N/R, Püha eel, Pühal"}));
  // The whole list is compared, so the question must have been asked exactly once, and as one
  // whose default is No.
  EXPECT_EQ(questions->confirmsDefaultNo, QStringList{"Kaardil \"R\" on tegevusi. Kas soovid need päevast kustutada?"});
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM TAB_TyypGrPaev"), 1);
  // The item left is the one for E to N, with its flags untouched by the removal of the other tab.
  EXPECT_EQ(Sql("SELECT Flags FROM TAB_TyypGrPaev"), 15);
}

}  // namespace
}  // namespace qor
