// The schedule-synthesis rule dialogs over a real embedded database: one stored rule set
// edited through its dialog with a match rule, its activity templates, the split rule and
// the no-match rule, confirmed and read back with SQL; the rule list's commands; Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "model/bocalcvar.h"
#include "model/ids.h"
#include "opf/guid.h"
#include "schedule/bogrmerge.h"
#include "shell/editdlgfixture.h"
#include "shell/edits/boedit.h"
#include "shell/main/editors.h"
#include "shell/schedule/dlgsynteesireegel.h"
#include "shell/schedule/dlgsynteesitoo.h"
#include "support/dmsession.h"
#include "support/testcore.h"

namespace qor {
namespace {

// The function-local static builds the database on the first call and hands the same one to each
// later caller in the process. The rows are the least the dialogs need: a rule set with LogSplit
// 0, a work kind for the templates and a variable for the split filter.
vix::test::TestDatabase& SynteesiDlgDb() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_SynteesiDefinitsioon (UID, Name, LogSplit) VALUES (800, 'Süntees', 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (810, 'Töö', 'T', 0, 'F', 'T', 'F', -1, 0);
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (811, 'Filter', 0, 0, 'cvsGraafik');
)sql")});
  return db;
}

// These must match the UIDs inserted above. The SQL checks below spell out 800 themselves, so a
// changed set number has to be changed there too.
constexpr int kSet = 800, kToo = 810, kFilter = 811;

// Dialogs here are modal, so a test first registers what to do with a dialog through OnModal or
// Confirm and only then triggers the command that opens it. Nested dialogs follow the same order
// inside the outer handler.
class SynteesiDialogs : public test::EditDialogTest<SynteesiDlgDb> {
 protected:
  // Picks an item by its exact text, so a reworded item fails the test. ASSERT_GE leaves only this
  // helper: on a missing text the combo box keeps its old choice and the calling handler goes on.
  static void Choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
  }
  // Registers a handler that fills the next D and presses its OK. It returns before the dialog
  // opens, so fill is captured by copy; a reference to the parameter would dangle by the time the
  // handler runs.
  template <class D>
  void Confirm(const std::function<void(D&)>& fill) {
    OnModal<D>({[&, fill](D& d) {
      fill(d);
      Click(d.BtnOK);
      EXPECT_FALSE(d.isVisible()) << questions->errors.join("|").toStdString();
      // A dialog that refused OK is still open. Cancelling it ends its modal loop, so the test
      // reports the failure instead of hanging.
      if (d.isVisible()) Click(d.BtnCancel);
    }});
  }
  // A template: the work kind, start at the log shift's start, end at its end.
  void SimpleToo(TDlgBOGrSynteesiTooWnd& t) {
    t.SetTooliik(Stored(cid::IBOTooliik, kToo));
    Choose(t.cbAlgHetk, QStringLiteral("Logi vahetuse algus"));
    // The end kind decides what cbLopHetk offers, points in time or durations, so it is set before
    // the end is chosen. This also brings back the points when the caller had switched to
    // "Kestus".
    t.cbLopLiik->setCurrentIndex(0);
    Choose(t.cbLopHetk, QStringLiteral("Logi vahetuse lõpp"));
  }
  // Reads the first column from top to bottom, which in these lists holds the order numbers.
  static QStringList Rows(const QTreeWidget* list) {
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) out << list->topLevelItem(r)->text(0);
    return out;
  }
  // Counts stored rows only, so rules that an open rule set dialog has added but not saved are not
  // included.
  int RuleCount() { return Sql("SELECT COUNT(*) FROM TAB_SynteesiReegel WHERE SynDef = 800").toInt(); }
};

// All the editing happens in one handler for the rule set dialog, which runs inside the EditBO
// call. What has to be seen on screen is copied to locals, because the dialogs are gone when the
// expectations are checked.
TEST_F(SynteesiDialogs, RuleSetStoredAsTyped) {
  QString xText;
  int xSelStart = -1;
  QStringList noMatchPoints, noMatchDurations;
  // Each flag starts as the opposite of what is expected, so a handler that never ran cannot pass.
  bool okFilterNoVar = true, okFilterVar = false, noMatchEditEnabled = true;
  QStringList ordersAfterTemplateDelete, ordersAfterClone, ordersAfterMoves;
  QString deleteQuestion;
  OnModal<TDlgBOGrSynthesisRuleWnd>({[&](TDlgBOGrSynthesisRuleWnd& r) {
    // The contract's rule: below 10 % gives the log shift and one activity.
    Confirm<TDlgMergeMatchRuleWnd>([&](TDlgMergeMatchRuleWnd& m) {
      // "alla" is stored as a cleared bit 12 beside the plain amount, not as a negative number:
      // with 10 and the percent unit the rule reads back as 10:0:0.
      Choose(m.cbSign, QStringLiteral("alla"));
      m.EValue->setValue(10);
      Choose(m.cbUnit, QStringLiteral("% (protsendi)"));
      Choose(m.cbSynRule, QStringLiteral("\"Logi\" vahetus ja alljärgnevad tegevused"));
      Confirm<TDlgBOGrSynteesiTooWnd>([&](TDlgBOGrSynteesiTooWnd& t) {
        t.SetTooliik(Stored(cid::IBOTooliik, kToo));
        Choose(t.cbAlgHetk, QStringLiteral("Logi vahetuse algus"));
        // In the emptied field a key that is no digit brings up "+0:00" with the selection
        // starting at position 3. Counting from 0, that is the first minute digit, after the sign,
        // the hour and the colon.
        t.EAlgInt->clear();
        t.EAlgInt->setFocus();
        QTest::keyClick(t.EAlgInt, Qt::Key_X);
        xText = t.EAlgInt->text();
        xSelStart = t.EAlgInt->selectionStart();
        t.EAlgInt->setText(QStringLiteral("+0:15"));
        // "Kestus" has to come first: it fills cbLopHetk with durations, among them "etteantud
        // kestus", which makes the typed length count.
        Choose(t.cbLopLiik, QStringLiteral("Kestus"));
        Choose(t.cbLopHetk, QStringLiteral("etteantud kestus"));
        // Times are stored in minutes: 1:30 becomes 1 * 60 + 30 = 90 in Kestus, and the start
        // offset +0:15 becomes 15 in AlgMinut.
        t.EKestus->setText(QStringLiteral("1:30"));
        t.chbPlanAnal->setChecked(true);
        t.chbLogiAnal->setChecked(true);
        Shot(t, "synteesitudtegevus");
      });
      m.ActAddToo->trigger();
    });
    // The trigger returns only after the rule dialog, and the template dialog opened from it, have
    // closed. The handler above must therefore be registered already.
    r.ActAdd->trigger();
    // A second rule of three activities; the first is deleted, the others renumbered.
    Confirm<TDlgMergeMatchRuleWnd>([&](TDlgMergeMatchRuleWnd& m) {
      // The opposite case to the first rule: "üle" sets bit 12 and "minuti" is stored as unit 1,
      // so this rule reads back as 30:1:1.
      Choose(m.cbSign, QStringLiteral("üle"));
      m.EValue->setValue(30);
      Choose(m.cbUnit, QStringLiteral("minuti"));
      Choose(m.cbSynRule, QStringLiteral("alljärgnevad tegevused"));
      for (int i = 0; i < 3; ++i) {
        // Registered anew on each pass, as one registration serves one opening of the dialog.
        Confirm<TDlgBOGrSynteesiTooWnd>([&](TDlgBOGrSynteesiTooWnd& t) { SimpleToo(t); });
        m.ActAddToo->trigger();
      }
      // The delete command works on the current row, so the row is chosen explicitly. Of
      // activities 1, 2, 3 the first goes and the other two become 1, 2.
      m.VTList->setCurrentItem(m.VTList->topLevelItem(0));
      m.ActDelToo->trigger();
      ordersAfterTemplateDelete = Rows(m.VTList);
      Shot(m, "sunteesireegel");
    });
    r.ActAdd->trigger();
    // A clone of the first goes last.
    r.VTList->setCurrentItem(r.VTList->topLevelItem(0));
    // The clone opens in the rule dialog too. Accepting it untouched keeps it equal to the first
    // rule, which the comparison after the moves relies on.
    Confirm<TDlgMergeMatchRuleWnd>([](TDlgMergeMatchRuleWnd&) {});
    r.ActClone->trigger();
    ordersAfterClone = Rows(r.VTList);
    // The first cannot move earlier nor the last later.
    r.VTList->setFocus();
    r.VTList->setCurrentItem(r.VTList->topLevelItem(0));
    r.ActUp->trigger();
    r.VTList->setCurrentItem(r.VTList->topLevelItem(2));
    r.ActDown->trigger();
    for (int i = 0; i < r.VTList->topLevelItemCount(); ++i)
      ordersAfterMoves << r.VTList->topLevelItem(i)->text(0) + u' ' + r.VTList->topLevelItem(i)->text(1);
    // Deleting asks first (answered No here).
    r.VTList->setCurrentItem(r.VTList->topLevelItem(2));
    const QString third = r.VTList->topLevelItem(2)->text(1);
    // Answering No keeps the clone, so three rules are still there when the set is saved.
    questions->answer = false;
    r.ActDel->trigger();
    // Only the first recorded question is compared, so an earlier step that asked something would
    // fail here as well. With no question at all, value(0) gives an empty string. A text that
    // differs is kept as it is, to show in the failure message.
    deleteQuestion = questions->confirms.value(0) ==
                             QStringLiteral("Kas soovid reegli \r\n\r\n") + third + QStringLiteral("\r\n\r\nkustutada?")
                         ? QStringLiteral("exact")
                         : questions->confirms.value(0);
    Shot(r, "synteesireeglid");
    // The split rule: more filter hours needs a variable; another item stores none.
    Confirm<TDlgGrMergeSplitRuleWnd>([&](TDlgGrMergeSplitRuleWnd& sp) {
      Click(sp.rbUncut);
      // Item 6 is the choice that needs a variable, so OK stays disabled until SetCalcVar supplies
      // one.
      sp.cbUCRule->setCurrentIndex(6);
      okFilterNoVar = sp.ActOK->isEnabled();
      sp.SetCalcVar(Stored(cid::IBOCalcVariable, kFilter));
      okFilterVar = sp.ActOK->isEnabled();
      Shot(sp, "jagamisreegel");
      // The variable is still set when the choice changes, yet SplitFilter must read back as 0.
      // The list position is not the stored value: item 3 is saved as 1 in bits 4 to 7 and 5 in
      // bits 8 to 11 of LogSplit.
      sp.cbUCRule->setCurrentIndex(3);
    });
    r.CEOverlapRuleButtonClick();
    // The no-match template is edited, then the rule that does not use it is chosen.
    r.cbNoMatchRule->setCurrentIndex(nmsrCustom);
    Confirm<TDlgBOGrSynteesiTooWnd>([&](TDlgBOGrSynteesiTooWnd& t) {
      // The lists are read before SimpleToo changes them. For the no-match template exactly two
      // starting points are expected, and the durations can only be read while "Kestus" is chosen.
      for (int i = 0; i < t.cbAlgHetk->count(); ++i) noMatchPoints << t.cbAlgHetk->itemText(i);
      Choose(t.cbLopLiik, QStringLiteral("Kestus"));
      for (int i = 0; i < t.cbLopHetk->count(); ++i) noMatchDurations << t.cbLopHetk->itemText(i);
      SimpleToo(t);
      Shot(t, "synteesitudtegevus-nomatch");
    });
    r.CENoMatchTooButtonClick();
    // Choosing this rule after the template was filled in must disable the template field and
    // leave NoMatchToo at 0 in the saved set.
    r.cbNoMatchRule->setCurrentIndex(nmsrLogItem);
    noMatchEditEnabled = r.ceNoMatchToo->isEnabled();
    // Only this OK writes to the database; the OK of each inner dialog changed just the objects
    // held in memory.
    Click(r.BtnOK);
    EXPECT_FALSE(r.isVisible()) << questions->errors.join("|").toStdString();
    if (r.isVisible()) Click(r.BtnCancel);
  }});
  EXPECT_TRUE(EditBO(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOGrSynthesisRule)),
                     Stored(cid::IBOGrSynthesisRule, kSet), false));
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();

  EXPECT_EQ(xText, QStringLiteral("+0:00"));
  EXPECT_EQ(xSelStart, 3);
  EXPECT_EQ(ordersAfterTemplateDelete, (QStringList{"1", "2"}));
  EXPECT_EQ(ordersAfterClone, (QStringList{"1", "2", "3"}));
  // Stops the test here if the count is wrong, since the lines below index the list.
  ASSERT_EQ(ordersAfterMoves.size(), 3);
  EXPECT_TRUE(ordersAfterMoves[0].startsWith(QStringLiteral("1 "))) << ordersAfterMoves.join("|").toStdString();
  // mid(2) drops the order number and the space after it, leaving the description. The first rule
  // and its clone share one, so had either swapped places with the "üle" rule between them, the
  // two texts would differ.
  EXPECT_EQ(ordersAfterMoves[0].mid(2), ordersAfterMoves[2].mid(2));  // the clone, unmoved
  EXPECT_EQ(deleteQuestion, QStringLiteral("exact"));
  EXPECT_FALSE(okFilterNoVar);
  EXPECT_TRUE(okFilterVar);
  EXPECT_EQ(noMatchPoints, (QStringList{"Logi vahetuse algus", "Logi vahetuse lõpp"}));
  EXPECT_EQ(noMatchDurations, (QStringList{"Logi vahetuse kestus", "Logi vahetuse tunnid",
                                           "töötaja normtööpäeva pikkus", "etteantud kestus"}));
  EXPECT_FALSE(noMatchEditEnabled);

  // The rule set: uncut (1), isrPick (1) with sroLopust (5), no variable; no-match rule 1
  // without a template.
  EXPECT_EQ(Sql("SELECT BIN_AND(LogSplit, 15) || ':' || BIN_AND(BIN_SHR(LogSplit, 4), 15) || ':' || "
                "BIN_AND(BIN_SHR(LogSplit, 8), 15) || ':' || BIN_AND(BIN_SHR(LogSplit, 12), 15) || ':' || "
                "COALESCE(SplitFilter, 0) || ':' || COALESCE(NoMatchToo, 0) FROM TAB_SynteesiDefinitsioon "
                "WHERE UID = 800"),
            QStringLiteral("1:1:5:1:0:0"));
  // The rules: |Vaartus|, not negative, Yhik, SynteesiReegel, zOrder.
  EXPECT_EQ(Sql("SELECT LIST(R, ' ') FROM (SELECT BIN_AND(Flags, 4095) || ':' || BIN_AND(BIN_SHR(Flags, 12), 1) || "
                "':' || BIN_AND(BIN_SHR(Flags, 16), 15) || ':' || BIN_AND(BIN_SHR(Flags, 20), 15) || ':' || zOrder "
                "AS R FROM TAB_SynteesiReegel WHERE SynDef = 800 ORDER BY zOrder)"),
            QStringLiteral("10:0:0:2:1 30:1:1:3:2 10:0:0:2:3"));
  // The first rule's activity: AlgHetk 1, AlgMinut 15, LopHetkeLiik 1, LopKestus 8,
  // LopMinut 90, AnalyytikaReegel 6.
  EXPECT_EQ(Sql("SELECT BIN_AND(BIN_SHR(t.Flags, 8), 15) || ':' || t.AlgMinut || ':' || BIN_SHR(t.Flags, 28) || ':' "
                "|| BIN_AND(BIN_SHR(t.Flags, 12), 15) || ':' || t.Kestus || ':' || BIN_AND(BIN_SHR(t.Flags, 16), 15) "
                "|| ':' || t.Tooliik FROM TAB_SynteesiReegliToo t JOIN TAB_SynteesiReegel r ON r.UID = t.SynRule "
                "WHERE r.SynDef = 800 AND r.zOrder = 1"),
            QStringLiteral("1:15:1:8:90:6:810"));
  EXPECT_EQ(Sql("SELECT LIST(t.zOrder, ' ') FROM TAB_SynteesiReegliToo t JOIN TAB_SynteesiReegel r ON "
                "r.UID = t.SynRule WHERE r.SynDef = 800 AND r.zOrder = 2"),
            QStringLiteral("1 2"));

  // Reopened: 10 "alla" "% (protsendi)"; a stored activity deleted from the second rule goes
  // with the rule set's save, the other renumbered; what a cancelled rule dialog did does not.
  QString sign, value, unit;
  OnModal<TDlgBOGrSynthesisRuleWnd>({[&](TDlgBOGrSynthesisRuleWnd& r) {
    r.VTList->setCurrentItem(r.VTList->topLevelItem(0));
    // Uses OnModal rather than Confirm because this dialog is only read and then cancelled.
    OnModal<TDlgMergeMatchRuleWnd>({[&](TDlgMergeMatchRuleWnd& m) {
      sign = m.cbSign->currentText();
      value = m.EValue->text();
      unit = m.cbUnit->currentText();
      Click(m.BtnCancel);
    }});
    r.ActEdit->trigger();
    // An activity added and one deleted, then Cancel: the rule keeps its activities.
    r.VTList->setCurrentItem(r.VTList->topLevelItem(1));
    OnModal<TDlgMergeMatchRuleWnd>({[&](TDlgMergeMatchRuleWnd& m) {
      // The rule has two stored activities. Adding makes three and deleting the middle row leaves
      // two, all undone by Cancel, so the next edit starts again from the stored pair.
      Confirm<TDlgBOGrSynteesiTooWnd>([&](TDlgBOGrSynteesiTooWnd& t) { SimpleToo(t); });
      m.ActAddToo->trigger();
      m.VTList->setCurrentItem(m.VTList->topLevelItem(1));
      m.ActDelToo->trigger();
      Click(m.BtnCancel);
    }});
    r.ActEdit->trigger();
    r.VTList->setCurrentItem(r.VTList->topLevelItem(1));
    Confirm<TDlgMergeMatchRuleWnd>([&](TDlgMergeMatchRuleWnd& m) {
      // Deleting the first of the two leaves one, which must be renumbered from 2 to 1 when the
      // set is saved.
      m.VTList->setCurrentItem(m.VTList->topLevelItem(0));
      m.ActDelToo->trigger();
    });
    r.ActEdit->trigger();
    Click(r.BtnOK);
    if (r.isVisible()) Click(r.BtnCancel);
  }});
  EXPECT_TRUE(EditBO(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOGrSynthesisRule)),
                     Stored(cid::IBOGrSynthesisRule, kSet), false));
  EXPECT_EQ(sign, QStringLiteral("alla"));
  EXPECT_EQ(value, QStringLiteral("10"));
  EXPECT_EQ(unit, QStringLiteral("% (protsendi)"));
  EXPECT_EQ(Sql("SELECT LIST(t.zOrder, ' ') FROM TAB_SynteesiReegliToo t JOIN TAB_SynteesiReegel r ON "
                "r.UID = t.SynRule WHERE r.SynDef = 800 AND r.zOrder = 2"),
            QStringLiteral("1"));
}

// The rule list's commands leave the keys in the list on the row they acted on: an added
// rule is the current row, and a deleted one's place goes to the rule after it.
TEST_F(SynteesiDialogs, RuleListKeepsTheRowItActedOnCurrent) {
  // The starting values -1 and -2 differ on purpose: if the handler never ran, afterAdd and last
  // would not match.
  int afterAdd = -1, last = -2, afterDelete = -1;
  bool keysAfterAdd = false, keysAfterDelete = false;
  QString expected, current;
  OnModal<TDlgBOGrSynthesisRuleWnd>({[&](TDlgBOGrSynthesisRuleWnd& r) {
    for (int i = 0; i < 3; ++i) {
      // The values 10, 20 and 30 give the added rules different descriptions, so the text can tell
      // which rule is current after the delete.
      Confirm<TDlgMergeMatchRuleWnd>([&](TDlgMergeMatchRuleWnd& m) { m.EValue->setValue(10 * (i + 1)); });
      // Moving to the first row before each add means that only the add itself can make the new
      // last row current. In an empty list topLevelItem(0) is null and no row is current.
      r.VTList->setCurrentItem(r.VTList->topLevelItem(0));
      r.ActAdd->trigger();
    }
    afterAdd = r.VTList->indexOfTopLevelItem(r.VTList->currentItem());
    last = r.VTList->topLevelItemCount() - 1;
    // focusWidget() gives the child that last received focus within the dialog, so the check does
    // not depend on the window being active.
    keysAfterAdd = r.focusWidget() == r.VTList;
    r.VTList->setCurrentItem(r.VTList->topLevelItem(1));
    // Read before the delete: the rule at index 2 moves up to index 1 when row 1 goes, and it must
    // then be the current one.
    expected = r.VTList->topLevelItem(2)->text(1);
    questions->answer = true;
    r.ActDel->trigger();
    afterDelete = r.VTList->indexOfTopLevelItem(r.VTList->currentItem());
    current = r.VTList->currentItem() ? r.VTList->currentItem()->text(1) : QString();
    keysAfterDelete = r.focusWidget() == r.VTList;
    Shot(r, "synteesireeglid-kustutatud");
    Click(r.BtnCancel);
  }});
  EditBO(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOGrSynthesisRule)), Stored(cid::IBOGrSynthesisRule, kSet),
         false);
  EXPECT_EQ(afterAdd, last);
  EXPECT_TRUE(keysAfterAdd);
  EXPECT_EQ(afterDelete, 1);
  EXPECT_EQ(current.toStdString(), expected.toStdString());
  EXPECT_TRUE(keysAfterDelete);
}

// Cancel of the rule set stores nothing of what its inner dialogs did.
TEST_F(SynteesiDialogs, CancelStoresNothing) {
  // The state is read first and compared afterwards, so the test does not depend on how many rules
  // the set holds.
  const int rules = RuleCount();
  const QString split = Sql("SELECT LogSplit FROM TAB_SynteesiDefinitsioon WHERE UID = 800");
  OnModal<TDlgBOGrSynthesisRuleWnd>({[&](TDlgBOGrSynthesisRuleWnd& r) {
    Confirm<TDlgMergeMatchRuleWnd>([&](TDlgMergeMatchRuleWnd& m) {
      Choose(m.cbSynRule, QStringLiteral("mitte midagi (vaba aeg)"));
      // A rule that yields nothing takes no activities, so adding one must be disabled.
      EXPECT_FALSE(m.ActAddToo->isEnabled());
    });
    r.ActAdd->trigger();
    // The rule and the split choice are both confirmed in their own dialogs, so only the Cancel of
    // the rule set stands between them and the database.
    Confirm<TDlgGrMergeSplitRuleWnd>([&](TDlgGrMergeSplitRuleWnd& sp) { Click(sp.rbIgnore); });
    r.CEOverlapRuleButtonClick();
    Click(r.BtnCancel);
  }});
  // A cancelled edit is reported as false, whereas the confirmed edits above return true.
  EXPECT_FALSE(EditBO(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOGrSynthesisRule)),
                      Stored(cid::IBOGrSynthesisRule, kSet), false));
  EXPECT_EQ(RuleCount(), rules);
  EXPECT_EQ(Sql("SELECT LogSplit FROM TAB_SynteesiDefinitsioon WHERE UID = 800"), split);
}

// Negative offsets show their sign before hours of 0: -30 "-0:30", -90 "-1:30".
TEST_F(SynteesiDialogs, NegativeOffsetsShown) {
  auto too = vix::opf::NewBOOf<TBOSynteesitavToo>(*s.dm);
  // Integer division makes -30 / 60 plain 0, which carries no sign, so the minus has to come from
  // the whole value. With -90 the hours are -1 and keep the sign themselves.
  too->AlgMinut.Set(-30);
  too->LopMinut.Set(-90);
  QString alg, lop;
  OnModal<TDlgBOGrSynteesiTooWnd>({[&](TDlgBOGrSynteesiTooWnd& t) {
    alg = t.EAlgInt->text();
    lop = t.EKestus->text();
    Click(t.BtnCancel);
  }});
  // The template is edited on its own here, as a new object in memory with no rule or rule set
  // around it.
  EXPECT_FALSE(
      EditBOEx(EditorClassOf<TDlgBOGrSynteesiTooWnd>(QStringLiteral("TDlgBOGrSynteesiTooWnd")), too, true, nullptr));
  EXPECT_EQ(alg, QStringLiteral("-0:30"));
  EXPECT_EQ(lop, QStringLiteral("-1:30"));
}

}  // namespace
}  // namespace qor
