// The time-item dialogs over a real embedded database: the shape every registered editor
// keeps (read-only and confirmed unchanged, worked by keyboard alone), the schedule activity
// dialog's nesting, overlap and clock-change questions driven with keys, and the pictures
// of scripts/screenshot-dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <vector>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/boeripaev.h"
#include "model/bofilter.h"
#include "model/bogrupp.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "opf/guid.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/borutiin.h"
#include "schedule/botoodefault.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/edits/coloredit.h"
#include "shell/edits/dateedit.h"
#include "shell/keyboardfixture.h"
#include "shell/keyfields.h"
#include "shell/lists/bolistmodel.h"
#include "shell/lists/dlgchildlist.h"
#include "shell/lists/incsearch.h"
#include "shell/main/editors.h"
#include "shell/numberfields.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgselecttooliik.h"
#include "shell/registers/dlgboeripaev.h"
#include "shell/registers/dlgbogrupp.h"
#include "shell/registers/dlgbokalender.h"
#include "shell/registers/dlgbotooliik.h"
#include "shell/schedule/dlgbogrdefaults.h"
#include "shell/schedule/dlgborutiin.h"
#include "shell/schedule/dlgborutiinitoo.h"
#include "shell/schedule/dlggrtoo.h"
#include "shell/schedule/dlgsynteesireegel.h"
#include "shell/schedule/dlgsynteesitoo.h"
#include "shell/schedule/dlgtyyptoo.h"
#include "shell/shellfixture.h"
#include "support/items.h"
#include "support/shorthand.h"
#include "support/testcore.h"
#include "views/schedule/autocompletegraafik.h"
#include "views/schedule/grdefaultsrules.h"
#include "views/schedule/tooitemfixture.h"

namespace qor {
namespace {

using test::GrRows;
using vix::opf::GetBOOf;
using vix::opf::NewBOOf;
using vix::test::Day;

using test::h;

class TooItemDialogs : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = session.dm;
    InstallEditDialogs(context);
    RegisterProgramEditors(qor::test::TestEditors());
  }
  void TearDown() override {
    for (const char* table : {"TAB_Graafik", "TAB_Lisatasu", "TAB_Tyyppaev", "TAB_Tyypgraafik"})
      test::ItemDb().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    WindowTest::TearDown();
  }
  TDataMngrFireBirdUIB& dm() { return *session.dm; }
  IBOTooliik Kind(int id) { return GetBOOf<TBOTooliik>(dm(), id); }
  IBOGraafikuItem Item(vix::TIntDate day, int alg, int kestus, int kind, const IBOGraafikuItem& parent = nullptr) {
    return test::NewItem(dm(), test::kLeping, day, alg, kestus, kind, parent);
  }
  // A typical-day activity of `day`, not yet in its list (the dialog places it, or the caller).
  IBOTyyppaevaItem DayItem(const IBOTyyppaev& day, int kind, int alg, int kestus) {
    auto item = NewBOOf<TBOTyyppaevaItem>(dm());
    item->Tyyppaev.Set(day);
    if (kind) item->Tooliik.Set(Kind(kind));
    item->AlgMinut.Set(alg);
    item->Kestus.Set(kestus);
    return item;
  }
  const TBOEditorClass& Editor(int classId) { return *EditorClassForBO(vix::opf::BOClassGUID(classId)); }
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Chooses `bo` in the object picker that opens next; `rows` receives the names it offered.
  static void ChooseInNextPicker(const vix::opf::IBaseBO& bo, QStringList* rows = nullptr) {
    OnModal<TFDlgSelectBOWnd>({[bo, rows](TFDlgSelectBOWnd& d) { Choose(d, bo, rows); }});
  }
  static void Choose(TFDlgSelectBOWnd& d, const vix::opf::IBaseBO& bo, QStringList* rows = nullptr) {
    d.FocusListBO(bo);
    const QAbstractItemModel* shown = d.VTList->model();
    for (int r = 0; rows && r < shown->rowCount(); ++r) *rows << shown->index(r, 0).data().toString();
    d.UpdateOK();
    d.ActOK->trigger();
    if (d.isVisible()) d.reject();
  }
  // An object for every program editor's class (0: the static lists), a stored activity of a
  // night shift, a typical day's and a template day's new items among them.
  std::vector<std::pair<int, vix::opf::IBaseBO>> EditorObjects() {
    const vix::TIntDate d = Day(2024, 3, 5);
    auto shift = Item(d, h(8), h(9), test::kVahetus);
    auto activity = Item(d, h(2), h(1), test::kToo, shift);
    shift->Save();
    newDay = NewBOOf<TBOTyyppaev>(dm());
    auto dayItem = DayItem(newDay, test::kToo, h(8), h(1));
    newDay->Vahetused()->AddChild(dayItem);
    auto templateItem = NewBOOf<TBOTyypgraafikuItem>(dm());
    templateItem->Tooliik.Set(Kind(test::kToo));
    templateItem->AlgMinut.Set(h(8));
    templateItem->Kestus.Set(h(1));
    // A stored typical day with its shift and extra pay, a stored template with a day, and a
    // stored extra pay of the contract.
    auto storedDay = NewBOOf<TBOTyyppaev>(dm());
    storedDay->Name.Set(QStringLiteral("Päevane"));
    storedDay->Category.Set(GetBOOf<TBOTyypaevaKategooria>(dm(), test::kTyypPCategory));
    storedDay->Vahetused()->AddChild(DayItem(storedDay, test::kVahetus, h(8), h(9)));
    auto dayPay = NewBOOf<TBOTyyppaevaLisatasu>(dm());
    dayPay->SetOwner(storedDay);
    dayPay->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(dm(), test::kLisatasuLiik));
    dayPay->Summa.Set(vix::Currency::fromRaw(12345));
    storedDay->Lisatasud()->AddChild(dayPay);
    storedDay->Save();
    auto storedTemplate = NewBOOf<TBOTyypgraafik>(dm());
    storedTemplate->Name.Set(QStringLiteral("Viis päeva"));
    storedTemplate->Category.Set(GetBOOf<TBOTyypgraafikuCategory>(dm(), test::kTyypGrCategory));
    storedTemplate->SetOptions(TTyypGrOptions(287));
    auto templateDay = std::make_shared<vix::opf::TBaseBOList<TBOTyypgraafikuItem>>();
    templateDay->Add(storedTemplate->NewPaevaItem());
    templateDay->GetItem(0)->Tooliik.Set(Kind(test::kToo));
    templateDay->GetItem(0)->Kestus.Set(h(4));
    storedTemplate->SetPaevaItems(1, templateDay);
    storedTemplate->Save();
    auto contractPay = NewBOOf<TBOLisatasu>(dm());
    contractPay->Tooleping.Set(GetBOOf<TBOTooleping>(dm(), test::kLeping));
    contractPay->Kuupaev.Set(d);
    contractPay->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(dm(), test::kLisatasuLiik));
    contractPay->Summa.Set(vix::Currency::fromRaw(125000));
    contractPay->Save();
    test::ItemDb().execute(
        QStringLiteral("UPDATE OR INSERT INTO SYS_Role (UID, Name, UR) VALUES (41, 'Planeerija', 72)"));
    auto storedRole = GetBOOf<TBOSysUserRole>(dm(), 41);
    // The registers' stored objects, read by identity.
    auto stored = [&](int classId, int id) {
      vix::opf::IBaseBO bo;
      dm().GetBO(vix::opf::BOClassGUID(classId), id, bo);
      return bo;
    };
    // A stored static list of one annex.
    auto storedList = NewBOOf<TBOFilter>(dm());
    storedList->IsStaticList.Set(true);
    storedList->Name.Set(QStringLiteral("Nimekiri"));
    storedList->Category.Set(GetBOOf<TBOFilterCategory>(dm(), test::kFilterCategory));
    storedList->BOClassID.Set(cid::IBOToolepinguLisa);
    auto annexes = dm().CreateListFor(vix::opf::BOClassGUID(cid::IBOToolepinguLisa));
    annexes->AddBO(stored(cid::IBOToolepinguLisa, test::kLisa));
    storedList->AddItems(annexes, vix::NoDate, vix::NoDate);
    storedList->Save();
    return {
        {8, activity},
        {10, dayItem},
        {27, templateItem},
        {4, stored(4, test::kAmet)},
        {5, stored(5, test::kAllyksus)},
        {6, stored(6, test::kTasuliik)},
        {7, stored(7, test::kToo)},
        {9, stored(9, test::kTyypPCategory)},
        {16, stored(16, test::kNrmHMeetod)},
        {18, stored(18, test::kTooHMeetod)},
        {19, stored(19, test::kTooHOsa)},
        {20, stored(20, test::kFilterCategory)},
        {21, stored(21, test::kKood1)},
        {23, stored(23, test::kTooHLiik)},
        {28, stored(28, test::kLisatasuLiik)},
        {31, stored(31, test::kKlass)},
        {32, stored(32, test::kTyypGrCategory)},
        {50, stored(50, 1)},
        {14, stored(14, test::kPyha)},
        {15, stored(15, test::kKalender)},
        {49, stored(49, test::kPiirangud)},
        {55, stored(55, test::kSynteesiReeglid)},
        {42, NewBOOf<TBOTooDefaultSetup>(dm())},
        {54, stored(54, test::kEripaev)},
        {43, stored(43, test::kGrupp)},
        {46, stored(46, test::kRutiin)},
        {47, stored(47, test::kRutiiniToo)},
        {11, storedDay},
        {26, storedTemplate},
        {29, contractPay},
        {38, dayPay},
        {24, stored(24, 1)},
        {30, storedRole},
        {0, storedList},
    };
  }
  static vix::opf::IBaseBO ObjectOf(const std::vector<std::pair<int, vix::opf::IBaseBO>>& objects, int classId) {
    for (const auto& [id, object] : objects)
      if (id == classId) return object;
    return nullptr;
  }
  // Saved by their owner's dialog: the typical-day and template-day items and the day parts.
  static bool Owned(int classId) { return QSet<int>{10, 19, 27, 38}.contains(classId); }
  // The person dialog, the contract screen and the editors it opens: their own dialogs' tests.
  static bool ContractEditor(int classId) { return QSet<int>{1, 2, 3, 17, 40, 41, 48}.contains(classId); }
  // Every editor of the table but the contract screen's (their own dialogs' tests), and the
  // editors that others open (the work type registers' shift and absence, a holiday's rule,
  // and the rule set's split rule, match rule and activity template), each on an object of
  // EditorObjects. `ruled`: the pairs "changed>typed" whose typed field the rules set from
  // the changed one.
  struct Row {
    TBOEditorClass editor;
    vix::opf::IBaseBO bo;
    bool owned;  // edited for its owner's dialog, which saves it
    QStringList ruled;
  };
  std::vector<Row> EveryEditor() {
    const std::vector<std::pair<int, vix::opf::IBaseBO>> objects = EditorObjects();
    const auto made = [&](int classId) {
      vix::opf::IBaseBO bo;
      dm().NewBO(vix::opf::BOClassGUID(classId), bo);
      return bo;
    };
    // The time items' duration follows their clocks, their end the duration; so do a shift's
    // and a day part's.
    const QStringList times{"EAlgKell>EKestus", "ELopKell>EKestus", "EKestus>ELopKell"};
    const std::map<int, QStringList> ruled = {
        {cid::IBOGraafikuItem, times},
        {cid::IBOTyyppaevaItem, times},
        {cid::IBOTyypgraafikuItem, times},
        {cid::IBOTooDefaultSetup, times},
        {cid::IBOTooHMaarang, {"EAlates>EKestus", "EKuni>EKestus", "EKestus>EKuni"}}};
    std::vector<Row> rows;
    for (const TProgramEditor& e : ProgramEditors())
      if (!ContractEditor(e.ClassId))
        rows.push_back({Editor(e.ClassId), ObjectOf(objects, e.ClassId), Owned(e.ClassId),
                        ruled.contains(e.ClassId) ? ruled.at(e.ClassId) : QStringList()});
    rows.push_back(
        {EditorClassOf<TFDlgVahetusWnd>(QStringLiteral("TFDlgVahetusWnd")), Kind(test::kVahetus), true, times});
    rows.push_back(
        {EditorClassOf<TFDlgPuudumineWnd>(QStringLiteral("TFDlgPuudumineWnd")), Kind(test::kPuhkus), true, {}});
    rows.push_back({EditorClassOf<TFDlgPyhaAlgoWnd>(QStringLiteral("TFDlgPyhaAlgoWnd")),
                    ObjectOf(objects, cid::IBOPyha),
                    true,
                    {}});
    rows.push_back({EditorClassOf<TDlgGrMergeSplitRuleWnd>(QStringLiteral("TDlgGrMergeSplitRuleWnd")),
                    ObjectOf(objects, cid::IBOGrSynthesisRule),
                    true,
                    {}});
    rows.push_back({EditorClassOf<TDlgMergeMatchRuleWnd>(QStringLiteral("TDlgMergeMatchRuleWnd")),
                    made(cid::IBOMergeMatchRule),
                    true,
                    {}});
    rows.push_back({EditorClassOf<TDlgBOGrSynteesiTooWnd>(QStringLiteral("TDlgBOGrSynteesiTooWnd")),
                    made(cid::IBOSynteesitavToo),
                    true,
                    {}});
    return rows;
  }
  // Runs `step` on the editor of `row` once it is open, then closes it without saving.
  void OnEditor(const Row& row, const std::function<void(TFBaseBODlgWnd&)>& step) {
    OnModal<TFBaseBODlgWnd>({[&](TFBaseBODlgWnd& d) {
      step(d);
      d.reject();
    }});
    if (row.owned)
      EditBOEx(row.editor, row.bo, true, nullptr);
    else
      EditBO(row.editor, row.bo, false);
  }
  // Types a clock into a clock edit key by key and leaves it.
  static void KeyClock(TClockEdit* edit, const char* typed) { TypeOver(edit, QString::fromLatin1(typed)); }

  test::ItemSession session;
  IBOTyyppaev newDay;  // the new typical day of EditorObjects' day item
};

TEST_F(TooItemDialogs, EditorsOfTheTimeItems) {
  EXPECT_EQ(Editor(8).Name, "TFDlgGrTooWnd");
  EXPECT_EQ(Editor(10).Name, "TFDlgTyyppaevaTooWnd");
  EXPECT_EQ(Editor(27).Name, "TFDlgTyypGPTooWnd");
  EXPECT_TRUE(Editor(8).EditBOOverride);
}

// Every editor InstallEditDialogs registers, on an object of the fixture: read-only it hides
// OK, shows "Sulge" and takes no typed input; confirmed without a change it closes and the
// schedule's rows stay.
TEST_F(TooItemDialogs, ShapeOfEveryEditor) {
  const std::vector<std::pair<int, vix::opf::IBaseBO>> objects = EditorObjects();
  const QStringList rows = GrRows();
  ASSERT_EQ(rows.size(), 2);
  for (const TProgramEditor& e : ProgramEditors()) {
    SCOPED_TRACE(e.ClassId);
    if (ContractEditor(e.ClassId)) continue;
    const vix::opf::IBaseBO bo = ObjectOf(objects, e.ClassId);
    ASSERT_TRUE(bo) << "no fixture object for class " << e.ClassId;
    bool okVisible = true, typedIn = true;
    QString cancel;
    OnModal<TFBaseBODlgWnd>({[&](TFBaseBODlgWnd& d) {
      okVisible = d.BtnOK->isVisible();
      cancel = d.BtnCancel->text().remove(u'&');  // its words, whatever its Alt letter
      // The time items' duration, or the first text of the others.
      auto* item = dynamic_cast<TFDlgTooHItemWnd*>(&d);
      QLineEdit* edit = item ? item->EKestus : d.PnlClient->findChildren<QLineEdit*>().value(0);
      const QString before = edit->text();
      QTest::keyClicks(edit, QStringLiteral("5"));
      typedIn = edit->text() != before || (item && item->EKestus->isEnabled());
      Click(d.BtnCancel);
    }});
    if (Owned(e.ClassId))
      EXPECT_FALSE(EditBOEx(Editor(e.ClassId), bo, true, [](IBOEditDialog& d) { d.SetIsReadOnly(true); }));
    else
      EXPECT_FALSE(EditBO(Editor(e.ClassId), bo, true));
    ASSERT_FALSE(okVisible) << questions->errors.join("|").toStdString();
    EXPECT_EQ(cancel, "Sulge");
    EXPECT_FALSE(typedIn);
    // Editable and confirmed without a change.
    bool stayed = false;
    OnModal<TFBaseBODlgWnd>({[&](TFBaseBODlgWnd& d) {
      Click(d.BtnOK);
      stayed = d.isVisible();
      if (stayed) Click(d.BtnCancel);
    }});
    if (Owned(e.ClassId))
      EXPECT_TRUE(EditBOEx(Editor(e.ClassId), bo, true, nullptr));
    else
      EXPECT_TRUE(EditBO(Editor(e.ClassId), bo, false));
    EXPECT_FALSE(stayed) << questions->confirms.join("|").toStdString();
    EXPECT_EQ(GrRows(), rows);
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
    questions->errors.clear();
  }
  EXPECT_EQ(std::dynamic_pointer_cast<TBOTyyppaevaItem>(ObjectOf(objects, 10))->AlgMinut(), h(8));
  EXPECT_EQ(std::dynamic_pointer_cast<TBOTyypgraafikuItem>(ObjectOf(objects, 27))->Kestus(), h(1));
}

// In every editor, a text typed into one field stays while another field is changed: the
// pairs of its row are those whose typed field the rules set from the changed one.
TEST_F(TooItemDialogs, TypedTextOutlivesAnotherFieldsChange) {
  for (const Row& row : EveryEditor()) {
    SCOPED_TRACE(row.editor.Name.toStdString());
    QStringList lost;
    OnEditor(row, [&](TFBaseBODlgWnd& d) { lost = TypedTextsLost(d, row.ruled); });
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
  }
}

// Every editor works by keyboard alone: it opens in its first field, Tab walks its layout
// top to bottom and left to right with no hidden stop and the buttons last, and no two of
// its captions share an Alt letter ("Vahetus": "Tasuliik" and "Algus" once shared A).
TEST_F(TooItemDialogs, EveryEditorByKeyboard) {
  for (const Row& row : EveryEditor()) {
    SCOPED_TRACE(row.editor.Name.toStdString());
    QStringList faults{QStringLiteral("not opened")};
    OnEditor(row, [&](TFBaseBODlgWnd& d) { faults = test::KeyboardFaults(d); });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
  }
}

// Every editor's number fields by keys: each shows and takes the decimal comma, has its
// whole text selected when Tab, Shift+Tab or its Alt letter reach it, so that a number typed
// replaces it, takes no decimal more than it keeps, and a text that is no number is refused
// in words on Return with the text kept. The extra pay's "Summa" showed "0,00", read "0.00"
// once Alt+S reached it unselected, and "20" typed made "0,0020", saved as 0,00 without a
// word.
TEST_F(TooItemDialogs, EveryEditorsNumberFieldsByKeys) {
  QStringList found;
  for (const Row& row : EveryEditor()) {
    SCOPED_TRACE(row.editor.Name.toStdString());
    QStringList faults{QStringLiteral("not opened")};
    OnEditor(row, [&](TFBaseBODlgWnd& d) {
      test::NumberFields(d, &found);
      faults = test::NumberFieldFaults(d, *questions);
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
  }
  EXPECT_EQ(found.filter(QStringLiteral("ESumma (Summa)")).size(), 2) << found.join(u'\n').toStdString();
  questions->errors.clear();
}

// Every editor by keyboard alone: each reference field opens its picker by Space and by a
// letter (the picker's search text), each date field its calendar by Alt+Down and F4; among
// them the holiday's "Algoritm" and the rule set's rule and activity fields, which took no key.
TEST_F(TooItemDialogs, EveryEditorsFieldsOpenByKeys) {
  const std::vector<Row> rows = EveryEditor();
  test::TKeyFieldProbe probe(context, *questions);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.editor.Name.toStdString());
    QStringList failures;
    OnModal<TFBaseBODlgWnd>({[&](TFBaseBODlgWnd& d) {
      // The rule set's no-match activity: with a rule that adds one.
      if (auto* rules = dynamic_cast<TDlgBOGrSynthesisRuleWnd*>(&d))
        for (int i = 0; i < rules->cbNoMatchRule->count() && !rules->ceNoMatchToo->isEnabled(); ++i)
          rules->cbNoMatchRule->setCurrentIndex(i);
      failures = probe.Probe(d);
      d.reject();
    }});
    if (row.owned)
      EditBOEx(row.editor, row.bo, true, nullptr);
    else
      EditBO(row.editor, row.bo, false);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
  }
  for (const char* field : {"CEAlgo", "ceOverlapRule", "ceNoMatchToo", "CETooliik", "CELiik", "CEKalender"})
    EXPECT_TRUE(probe.Fields.contains(QLatin1String(field))) << field;
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// The shift dialog's "Märkused" takes Return as a line break and lets Tab and Shift+Tab move
// on; the shortcut field of an entry routine reads "Vajuta kiirklahvi" empty and is emptied
// by Delete, Escape there cancels the dialog, and Return and Enter there press "Salvesta"
// with the shortcut as it was (they were recorded into it: "Ctrl+F8, Return").
TEST_F(TooItemDialogs, NotesAndShortcutFieldsLetTheKeysOn) {
  const vix::TIntDate d = Day(2024, 3, 12);
  QStringList seen;
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
    dlg.EMarkused->setFocus();
    QTest::keyClicks(dlg.EMarkused, QStringLiteral("a"));
    QTest::keyClick(dlg.EMarkused, Qt::Key_Return);
    QTest::keyClick(dlg.EMarkused, Qt::Key_Tab);
    seen << dlg.EMarkused->toPlainText().replace(u'\n', QStringLiteral("|"));
    seen << QString::number(dlg.focusWidget() != dlg.EMarkused);
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Backtab);
    seen << QString::number(dlg.focusWidget() == dlg.EMarkused);
    QTest::keyClick(dlg.EMarkused, Qt::Key_Backtab);
    seen << QString::number(dlg.focusWidget() != dlg.EMarkused);
    dlg.reject();
  }});
  EditBO(Editor(8), Item(d, h(8), h(8), test::kVahetus), false);
  EXPECT_EQ(seen, QStringList({"a|", "1", "1", "1"}));

  QString placeholder;
  bool emptied = false, cancelled = false;
  OnModal<TFDlgBORutiinWnd>({[&](TFDlgBORutiinWnd& r) {
    r.EHotKey->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F5));
    QTest::keyClick(r.EHotKey, Qt::Key_Delete);
    emptied = r.EHotKey->keySequence().isEmpty();
    placeholder = r.EHotKey->findChild<QLineEdit*>()->placeholderText();
    QTest::keyClick(r.EHotKey, Qt::Key_Escape);
    cancelled = !r.isVisible();
    if (!cancelled) r.reject();
  }});
  EXPECT_FALSE(EditBO(Editor(46), GetBOOf<TBOSisestusRutiin>(dm(), test::kRutiin), false));
  EXPECT_TRUE(emptied);
  EXPECT_EQ(placeholder, "Vajuta kiirklahvi");
  EXPECT_TRUE(cancelled);

  for (const auto& [key, mods] :
       {std::pair(Qt::Key_Return, Qt::NoModifier), std::pair(Qt::Key_Enter, Qt::KeypadModifier)}) {
    QKeySequence before, after;
    bool closed = false;
    OnModal<TFDlgBORutiinWnd>({[&](TFDlgBORutiinWnd& r) {
      r.EHotKey->setFocus();
      before = r.EHotKey->keySequence();
      QTest::keyClick(r.EHotKey, key, mods);
      after = r.EHotKey->keySequence();
      closed = !r.isVisible();
      if (!closed) r.reject();
    }});
    EXPECT_TRUE(EditBO(Editor(46), GetBOOf<TBOSisestusRutiin>(dm(), test::kRutiin), false)) << key;
    EXPECT_TRUE(closed) << key;
    EXPECT_EQ(after.toString(), before.toString()) << key;
  }
}

// A day that does not exist, typed in a date field of any editor ("Eripäev": 31.02.2026),
// stays in the field when it is left, and the editor's "Salvesta" says the date is not a
// date (it said "Kuupäev peab olema määratud" and the field went back to its old date),
// with the focus in the field and the text kept for mending.
TEST_F(TooItemDialogs, EveryEditorsDateFieldsKeepAndRefuseADayThatDoesNotExist) {
  QStringList tried;
  for (const Row& row : EveryEditor()) {
    SCOPED_TRACE(row.editor.Name.toStdString());
    QStringList faults;
    OnEditor(row, [&](TFBaseBODlgWnd& d) {
      for (TDateEdit* edit : d.findChildren<TDateEdit*>()) {
        if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()) continue;
        const QString name = edit->objectName();
        tried << name;
        const QString was = edit->text();
        questions->errors.clear();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("31.02.2026"));
        QTest::keyClick(edit, Qt::Key_Tab);  // left
        if (edit->text() != QStringLiteral("31.02.2026")) faults << name + ": left, it reads " + edit->text();
        edit->setText(QStringLiteral("31.02.2026"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        if (!d.isVisible()) {
          faults << name + ": saved";
          return;
        }
        if (questions->errors != QStringList{QStringLiteral("Kuupäev \"31.02.2026\" ei ole korrektne")})
          faults << name + ": " + questions->errors.join(u'|');
        if (edit->text() != QStringLiteral("31.02.2026")) faults << name + ": refused, it reads " + edit->text();
        if (d.focusWidget() != edit) faults << name + ": the focus is elsewhere";
        edit->setText(was);
      }
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
  }
  questions->errors.clear();
  EXPECT_TRUE(tried.contains(QStringLiteral("DEKuup"))) << tried.join(u',').toStdString();
}

// A new item as the details panel adds it for a user without a default start (AlgMinut -1,
// no duration): its clocks open empty, not at 23:59, and take what is typed the ways a
// user types a time; the times typed are saved.
TEST_F(TooItemDialogs, ANewItemWithoutADefaultStartTakesTypedClocks) {
  const vix::TIntDate d = Day(2024, 3, 12);
  auto item = Item(d, -1, 0, test::kToo);
  QStringList opened, typed;
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
    opened << dlg.EAlgKell->text() << dlg.ELopKell->text() << dlg.EKestus->text();
    Shot(dlg, "grtoo-uus");
    for (const char* start : {"8", "08:00", "800"}) {
      KeyClock(dlg.EAlgKell, "23");  // another time first, so that each form is a change
      KeyClock(dlg.EAlgKell, start);
      typed << dlg.EAlgKell->text();
    }
    KeyClock(dlg.ELopKell, "1630");
    typed << dlg.ELopKell->text() << dlg.EKestus->text();
    Click(dlg.BtnOK);
    if (dlg.isVisible()) Click(dlg.BtnCancel);
  }});
  EXPECT_TRUE(EditBO(Editor(8), item, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(opened, QStringList({"", "", "0:00"}));
  EXPECT_EQ(typed, QStringList({"8:00", "8:00", "8:00", "16:30", "8:30"}));
  EXPECT_EQ(GrRows(), QStringList({QString("-:%1:480:510:%2").arg(d).arg(test::kToo)}));
}

// A clock typed and not left when OK is triggered by its key counts as left: the duration
// follows it and the time is saved.
TEST_F(TooItemDialogs, AClockStillTypedWhenOKIsTaken) {
  const vix::TIntDate d = Day(2024, 3, 12);
  auto item = Item(d, -1, 0, test::kToo);
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
    KeyClock(dlg.EAlgKell, "8");
    KeyClock(dlg.ELopKell, "1630");
    TypeOver(dlg.EAlgKell, QStringLiteral("9"), false);
    dlg.ActOK->trigger();
    if (dlg.isVisible()) Click(dlg.BtnCancel);
  }});
  EXPECT_TRUE(EditBO(Editor(8), item, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(GrRows(), QStringList({QString("-:%1:540:450:%2").arg(d).arg(test::kToo)}));
}

TEST_F(TooItemDialogs, ActivityInsideANightShift) {
  const vix::TIntDate d = Day(2024, 3, 5);
  auto shift = Item(d, h(22), h(8), test::kVahetus);
  shift->Save();
  auto item = Item(d, 0, 0, test::kToo2);
  item->Tooliik.Set(nullptr);
  // The picker opens at once without a work kind: its row is chosen.
  bool pickerShown = false;
  OnModal<TFDlgSelectTooliikWnd>({[&](TFDlgSelectTooliikWnd& picker) {
                                    pickerShown = true;
                                    picker.StartSearch(QStringLiteral("Töö"));
                                  },
                                  [&](TFDlgSelectTooliikWnd& picker) { picker.SearchPopup()->CloseSearch(true); }});
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
    EXPECT_EQ(dlg.CETooliik->text(), "Töö");
    EXPECT_EQ(dlg.CBAlgInt->itemText(0), "teisipäev 5. märts 2024");
    EXPECT_EQ(dlg.CBAlgInt->itemText(1), "kolmapäev 6. märts 2024");
    dlg.CBAlgInt->setCurrentIndex(1);
    KeyClock(dlg.EAlgKell, "1:00");
    KeyClock(dlg.ELopKell, "2:30");
    EXPECT_EQ(dlg.EKestus->text(), "1:30");
    dlg.Rules().AddCode(GetBOOf<TBOAnalyytikaKood>(dm(), test::kKood1));
    dlg.Rules().AddCode(GetBOOf<TBOAnalyytikaKood>(dm(), test::kKood2));
    dlg.ReloadList();
    EXPECT_EQ(dlg.VTAnal->topLevelItemCount(), 2);
    dlg.EMarkused->setFocus();
    QTest::keyClicks(dlg.EMarkused, QStringLiteral("Inventuur laos"));
    Shot(dlg, "grtoo");
    Click(dlg.BtnOK);
  }});
  EXPECT_TRUE(TFDlgGrTooWnd::EditNewGrItem(item, nullptr));
  EXPECT_TRUE(pickerShown);
  EXPECT_EQ(GrRows(),
            QStringList({QString("-:%1:1320:480:217").arg(d), QString("%1:%2:180:90:210").arg(shift->GetID()).arg(d)}));
  EXPECT_EQ(test::ItemDb().queryText(QStringLiteral("SELECT COUNT(*) FROM TAB_GrAnalyytika")), "2");
  EXPECT_EQ(
      test::ItemDb().queryText(QStringLiteral(
          "SELECT E.Markused FROM TAB_GrExtData E JOIN TAB_Graafik G ON G.UID = E.GrItem WHERE G.Parent IS NOT NULL")),
      "Inventuur laos");
}

TEST_F(TooItemDialogs, OverlapQuestionFromTheDialog) {
  const vix::TIntDate d = Day(2024, 3, 5);
  Item(d, h(8), h(8), test::kVahetus)->Save();
  auto item = Item(d, h(12), h(8), test::kVahetus);
  bool openAfterNo = false;
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
                            Click(dlg.BtnOK);
                            openAfterNo = dlg.isVisible();
                            questions->answer = true;
                          },
                          [&](TFDlgGrTooWnd& dlg) { Click(dlg.BtnOK); }});
  EXPECT_TRUE(EditBO(Editor(8), item, false));
  EXPECT_TRUE(openAfterNo);
  ASSERT_EQ(questions->confirms.size(), 2);
  EXPECT_TRUE(questions->confirms[0].startsWith("Töötajal Mari Maasikas on graafikus vahetused"));
  EXPECT_EQ(GrRows(), QStringList({QString("-:%1:720:480:217").arg(d)}));
}

TEST_F(TooItemDialogs, ClockChangeOnSaturdayStaysOpen) {
  const vix::TIntDate saturday = Day(2024, 3, 30);
  auto item = Item(saturday, h(3), h(1), 216);
  bool open = false;
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
                            Click(dlg.BtnOK);
                            open = dlg.isVisible();
                          },
                          [&](TFDlgGrTooWnd& dlg) { Click(dlg.BtnCancel); }});
  EXPECT_FALSE(EditBO(Editor(8), item, false));
  EXPECT_TRUE(open);
  ASSERT_EQ(questions->confirms.size(), 1);
  EXPECT_TRUE(questions->confirms[0].startsWith("Kellakeeramine toimub reeglina"));
  EXPECT_TRUE(GrRows().isEmpty());
}

TEST_F(TooItemDialogs, VacationAndReadOnlyPictures) {
  const vix::TIntDate d = Day(2024, 3, 5);
  auto item = Item(d, h(8), h(8), test::kToo);
  item->Tasuliik.Set(GetBOOf<TBOTasuliik>(dm(), test::kTasuliik));
  item->Save();
  bool timesEnabled = true, tasuliikEnabled = true;
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
    dlg.SetTooliik(Kind(test::kPuhkus));
    timesEnabled = dlg.EAlgKell->isEnabled();
    tasuliikEnabled = dlg.CETasuliik->isEnabled();
    EXPECT_EQ(dlg.EKestus->text(), "24:00");
    EXPECT_EQ(dlg.CETasuliik->text(), "");
    Shot(dlg, "grtoo-puhkus");
    Click(dlg.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(8), item, false));
  EXPECT_FALSE(timesEnabled);
  EXPECT_FALSE(tasuliikEnabled);
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
    EXPECT_TRUE(dlg.EMarkused->isReadOnly());
    EXPECT_FALSE(dlg.ActAddAnal->isVisible());
    EXPECT_TRUE(dlg.BtnAddAnal->isHidden());
    Shot(dlg, "grtoo-readonly");
    Click(dlg.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(8), item, true));

  // The typical-day and template-day activity editors.
  auto day = NewBOOf<TBOTyyppaev>(dm());
  auto root = DayItem(day, test::kVahetus, h(8), h(9));
  day->Vahetused()->AddChild(root);
  auto dayItem = DayItem(day, 0, 0, 0);
  OnModal<TFDlgTyyppaevaTooWnd>({[&](TFDlgTyyppaevaTooWnd& dlg) {
    dlg.SetTooliik(Kind(test::kToo));
    KeyClock(dlg.EAlgKell, "10:00");
    KeyClock(dlg.ELopKell, "11:15");
    Shot(dlg, "tyyppaevatoo");
    Click(dlg.BtnOK);
  }});
  EXPECT_TRUE(EditBOEx(Editor(10), dayItem, true, nullptr));
  EXPECT_TRUE(dayItem->Parent() && dayItem->Parent()->IsSameBO(root));
  EXPECT_EQ(dayItem->AlgMinut(), h(2));

  auto list = std::make_shared<vix::opf::TBaseBOList<TBOTyypgraafikuItem>>();
  auto templateItem = NewBOOf<TBOTyypgraafikuItem>(dm());
  templateItem->SetPaev(2);
  OnModal<TFDlgTyypGPTooWnd>({[&](TFDlgTyypGPTooWnd& dlg) {
    dlg.SetTooliik(Kind(test::kVahetus));
    Shot(dlg, "tyypgptoo");
    Click(dlg.BtnOK);
  }});
  EXPECT_TRUE(EditBOEx(Editor(27), templateItem, true, [&](IBOEditDialog& dialog) {
    static_cast<TFDlgTyypGPTooWnd&>(dialog).ListProvider = [list](TFBaseDataDlgWnd&) {
      return vix::opf::IAnyBOList(list);
    };
  }));
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(templateItem->AlgMinut(), h(8));
  EXPECT_EQ(templateItem->Kestus(), h(9));
}

// The work-kind picker: its own four columns over the dialog's work types (the kind filter's
// kinds only); a typed character opens it with that search, and the chosen kind is shown.
TEST_F(TooItemDialogs, WorkKindPicker) {
  auto item = Item(Day(2024, 3, 5), h(8), h(1), test::kToo);
  QStringList captions, rows;
  std::vector<int> kinds;
  QString search;
  bool movedOn = false, buttonOpened = false;
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
    dlg.Rules().KindFilter = TTegevuseLiigid{tlVahetus};
    OnModal<TFDlgSelectTooliikWnd>({[&](TFDlgSelectTooliikWnd& picker) {
      for (int c = 0; c < picker.Model()->columnCount(); ++c)
        captions << picker.Model()->headerData(c, Qt::Horizontal).toString();
      if (picker.SearchPopup()) search = picker.SearchPopup()->EOtsitav->text();
      if (picker.SearchPopup()) picker.SearchPopup()->CloseSearch(false);
      for (int r = 0; r < picker.Model()->rowCount(); ++r)
        kinds.push_back(
            std::dynamic_pointer_cast<TBOTooliik>(picker.Model()->BOAt(picker.Model()->index(r, 0)))->Liik());
      Shot(picker, "grtoo-tooliik");
      Choose(picker, Kind(test::kVahetus));
    }});
    dlg.CETooliik->setFocus();
    QTest::keyClick(dlg.CETooliik, Qt::Key_P);
    rows << dlg.CETooliik->text() << dlg.EKestus->text();
    movedOn = dlg.focusWidget() != dlg.CETooliik;
    // The button opens it too, with no search; cancelled, the kind stays.
    OnModal<TFDlgSelectTooliikWnd>({[&](TFDlgSelectTooliikWnd& picker) {
      buttonOpened = !picker.SearchPopup() || !picker.SearchPopup()->isVisible();
      picker.reject();
    }});
    Q_EMIT dlg.CETooliik->ButtonClicked(0);
    rows << dlg.CETooliik->text();
    Click(dlg.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(8), item, false));
  EXPECT_EQ(captions, QStringList({"Nimi", "Tähis", "Töö h", "– Norm h"}));
  EXPECT_EQ(search, "p");
  ASSERT_FALSE(kinds.empty());
  for (int kind : kinds) EXPECT_EQ(kind, tlVahetus);
  EXPECT_EQ(rows, QStringList({"Päev", "9:00", "Päev"}));
  EXPECT_TRUE(movedOn);
  EXPECT_TRUE(buttonOpened);
}

// An item made by an entry routine: after the first show the pay-type picker (bit $20), the
// subunit picker (bit $10) and KysiAnalyytika code pickers open in turn, then the focus is
// on the edit the routine's start and end rules ask for.
TEST_F(TooItemDialogs, RoutineItemAsksAfterTheFirstShow) {
  context.PickBOFromList = PickBOFromListDlg;
  struct Case {
    const char* name;
    TRutiiniTooAlgus algus;
    int algMinut;
    TRutiiniTooLopp lopp;
    bool ask;
    const char* focus;
  };
  const Case cases[] = {
      {"start asked", rtaKysi, h(8), rtlKysiKell, true, "EAlgKell"},
      {"start at midnight", rtaFixAlgus, 0, rtlKysiKestus, false, "EAlgKell"},
      {"end asked", rtaFixAlgus, h(8), rtlKysiKell, false, "ELopKell"},
      {"duration", rtaFixAlgus, h(8), rtlKysiKestus, false, "EKestus"},
  };
  vix::TIntDate day = Day(2024, 3, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = Item(++day, h(8), h(1), test::kToo);
    auto routine = NewBOOf<TBOSisestusRutiiniToo>(dm());
    routine->AlgMinut.Set(c.algMinut);
    routine->SetAlguseLiik(c.algus);
    routine->SetLopuLiik(c.lopp);
    routine->SetKysiTasuliik(c.ask);
    routine->SetKysiAllyksus(c.ask);
    routine->KysiAnalyytika.Set(c.ask ? 2 : 0);
    QStringList offered;
    if (c.ask)
      OnModal<TFDlgSelectBOWnd>(
          {[&](TFDlgSelectBOWnd& d) { Choose(d, GetBOOf<TBOTasuliik>(dm(), test::kTasuliik)); },
           [&](TFDlgSelectBOWnd& d) { Choose(d, GetBOOf<TBOAllyksus>(dm(), test::kAllyksus2)); },
           [&](TFDlgSelectBOWnd& d) { Choose(d, GetBOOf<TBOAnalyytikaKood>(dm(), test::kKood1), &offered); },
           [&](TFDlgSelectBOWnd& d) { Choose(d, GetBOOf<TBOAnalyytikaKood>(dm(), test::kKood2)); }});
    QString focus;
    int codes = -1;
    OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
      focus = dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString();
      codes = dlg.VTAnal->topLevelItemCount();
      Click(dlg.BtnOK);
    }});
    EXPECT_TRUE(TFDlgGrTooWnd::EditNewGrItem(item, routine)) << questions->errors.join("|").toStdString();
    EXPECT_EQ(focus, c.focus);
    if (!c.ask) continue;
    // The codes valid on the item's date ("Vana" ended before it).
    EXPECT_EQ(offered, QStringList({"Ehitus", "Remont"}));
    EXPECT_EQ(codes, 2);
    ASSERT_TRUE(item->Tasuliik() && item->Allyksus());
    EXPECT_EQ(item->Tasuliik()->GetID(), test::kTasuliik);
    EXPECT_EQ(item->Allyksus()->GetID(), test::kAllyksus2);
    EXPECT_EQ(test::ItemDb().queryText(
                  QStringLiteral("SELECT COUNT(*) FROM TAB_GrAnalyytika WHERE GrItem = %1").arg(item->GetID())),
              "2");
  }
}

// "Lisa analüütika" (Ctrl+Insert) offers the codes valid on a schedule item's date, every code
// for a typical-day activity; "Kustuta analüütika" is enabled with a focused code and removes it.
TEST_F(TooItemDialogs, AddAndDeleteAnalytics) {
  context.PickBOFromList = PickBOFromListDlg;
  auto kood = [&](int id) { return GetBOOf<TBOAnalyytikaKood>(dm(), id); };
  auto item = Item(Day(2024, 3, 5), h(8), h(1), test::kToo);
  QStringList offered;
  bool delBefore = true, delFocused = false;
  QStringList left;
  OnModal<TFDlgGrTooWnd>({[&](TFDlgGrTooWnd& dlg) {
    ChooseInNextPicker(kood(test::kKood1), &offered);
    QTest::keyClick(dlg.VTAnal, Qt::Key_Insert, Qt::ControlModifier);
    ChooseInNextPicker(kood(test::kKood2));
    QTest::mouseClick(dlg.BtnAddAnal, Qt::LeftButton);
    dlg.VTAnal->setCurrentItem(nullptr);
    delBefore = dlg.ActDelAnal->isEnabled();
    dlg.VTAnal->setCurrentItem(dlg.VTAnal->topLevelItem(0));
    delFocused = dlg.ActDelAnal->isEnabled();
    QTest::mouseClick(dlg.BtnDelAnal, Qt::LeftButton);
    for (int i = 0; i < dlg.VTAnal->topLevelItemCount(); ++i) left << dlg.VTAnal->topLevelItem(i)->text(0);
    Click(dlg.BtnOK);
  }});
  EXPECT_TRUE(EditBO(Editor(8), item, false)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(offered, QStringList({"Ehitus", "Remont"}));
  EXPECT_FALSE(delBefore);
  EXPECT_TRUE(delFocused);
  EXPECT_EQ(left, QStringList({"Remont"}));
  EXPECT_EQ(test::ItemDb().queryText(QStringLiteral("SELECT AnalKood FROM TAB_GrAnalyytika")),
            QString::number(test::kKood2));

  // A typical-day activity has no date: every code is offered.
  auto day = NewBOOf<TBOTyyppaev>(dm());
  auto dayItem = DayItem(day, test::kToo, 0, 0);
  offered.clear();
  OnModal<TFDlgTyyppaevaTooWnd>({[&](TFDlgTyyppaevaTooWnd& dlg) {
    ChooseInNextPicker(kood(test::kKoodVana), &offered);
    QTest::keyClick(dlg.VTAnal, Qt::Key_Insert, Qt::ControlModifier);
    left = {dlg.VTAnal->topLevelItem(0) ? dlg.VTAnal->topLevelItem(0)->text(0) : QString()};
    Click(dlg.BtnCancel);
  }});
  EXPECT_FALSE(EditBOEx(Editor(10), dayItem, true, nullptr));
  EXPECT_EQ(offered, QStringList({"Ehitus", "Remont", "Vana"}));
  EXPECT_EQ(left, QStringList({"Vana"}));
}

// The clocks typed key by key into a typical-day activity: the duration follows each clock,
// a night span counts to the next day, and a duration typed over 36 hours is cut when left.
TEST_F(TooItemDialogs, ClocksTypedWithKeys) {
  auto day = NewBOOf<TBOTyyppaev>(dm());
  auto dayItem = DayItem(day, test::kToo, h(8), h(1));
  QStringList seen;
  OnModal<TFDlgTyyppaevaTooWnd>({[&](TFDlgTyyppaevaTooWnd& dlg) {
    KeyClock(dlg.EAlgKell, "2200");
    KeyClock(dlg.ELopKell, "0600");
    seen << dlg.EKestus->text();
    KeyClock(dlg.ELopKell, "2200");
    seen << dlg.EKestus->text();
    dlg.EKestus->setFocus(Qt::TabFocusReason);
    dlg.EKestus->selectAll();
    QTest::keyClicks(dlg.EKestus, QStringLiteral("39"));
    QTest::keyClick(dlg.EKestus, Qt::Key_Tab);
    seen << dlg.EKestus->text() << dlg.ELopKell->text();
    Click(dlg.BtnOK);
  }});
  EXPECT_TRUE(EditBOEx(Editor(10), dayItem, true, nullptr)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(seen, QStringList({"8:00", "24:00", "36:00", "10:00"}));
  EXPECT_EQ(dayItem->AlgMinut(), h(22));
  EXPECT_EQ(dayItem->Kestus(), h(36));
}

}  // namespace
}  // namespace qor

namespace qor {
namespace {

// The child list of nested time items over a typical day's activities.
class DayItemsDlg : public TFBaseTooHItemsDlgWnd {
 public:
  explicit DayItemsDlg(const IBOTyyppaev& day) : TFBaseTooHItemsDlgWnd(QStringLiteral("DayItemsDlg"), day) {}
  int GetChildBOClass() const override { return cid::IBOTyyppaevaItem; }
  vix::opf::IAnyBOList GetList() override {
    auto day = std::dynamic_pointer_cast<TBOTyyppaev>(BO());
    return day ? vix::opf::IAnyBOList(day->Vahetused()) : nullptr;
  }

 protected:
  void BOToControls(const vix::opf::IBaseBO&) override { ReloadList(); }
  void ControlsToBO(const vix::opf::IBaseBO&) override {}
};

// A shift past midnight with an activity inside: the clocks from the shift's start, the
// activity below its shift, expanded, in the tree column "Nimi".
TEST_F(TooItemDialogs, TimeItemsChildList) {
  auto day = NewBOOf<TBOTyyppaev>(dm());
  auto shift = DayItem(day, test::kVahetus, h(22), h(10));
  day->Vahetused()->AddChild(shift);
  auto activity = DayItem(day, test::kToo, h(1), h(2));
  shift->AddChild(activity);
  DayItemsDlg dlg(day);
  dlg.SetIsReadOnly(false);
  dlg.show();
  ASSERT_TRUE(SpinUntil([&] { return dlg.IsInitialized(); }));
  QCoreApplication::processEvents();
  QStringList header, top, inner;
  for (int c = 0; c < dlg.VTList->columnCount(); ++c) header << dlg.VTList->headerItem()->text(c);
  ASSERT_EQ(dlg.VTList->topLevelItemCount(), 1);
  QTreeWidgetItem* row = dlg.VTList->topLevelItem(0);
  for (int c = 0; c < 4; ++c) top << row->text(c);
  ASSERT_EQ(row->childCount(), 1);
  for (int c = 0; c < 4; ++c) inner << row->child(0)->text(c);
  EXPECT_EQ(header, (QStringList{"Alates", "Kuni", "Nimi", "Kestus"}));
  EXPECT_EQ(top, (QStringList{"22:00", "8:00", "Päev", "10:00"}));
  EXPECT_EQ(inner, (QStringList{"23:00", "1:00", "Töö", "2:00"}));
  EXPECT_TRUE(row->isExpanded());
  EXPECT_EQ(dlg.VTList->treePosition(), 2);
  dlg.FocusChild(activity);
  EXPECT_EQ(dlg.FocusedChild(), activity);
  dlg.close();
}

}  // namespace
}  // namespace qor

namespace qor {
namespace {

// The stored entry defaults as "UserID:YksusMode:TasuMode:AnalMode:Allyksus" (the modes by
// their member names), one row each.
QStringList DefaultsRows() {
  QStringList rows;
  vix::fb::Transaction tr(test::ItemDb().attachment());
  vix::fb::Statement st(tr, QStringLiteral("SELECT UserID, YksusMode, TasuMode, AnalMode, Allyksus "
                                           "FROM SYS_UserTooDefaults ORDER BY UID"));
  while (st.fetch()) {
    QStringList cols;
    for (int i = 0; i < 5; ++i) cols << (st.isNull(i) ? QStringLiteral("-") : st.asText(i).trimmed());
    rows << cols.join(u':');
  }
  tr.commit();
  return rows;
}

// The main window's entry-defaults command on the auto-completer's record: the modes stored
// by index, the logged-in user as owner, the summary for the status bar, and the next new
// item made from the changed record without reading it again.
TEST_F(TooItemDialogs, EntryDefaultsDialogStoresTheModes) {
  test::ItemDb().execute(QStringLiteral("DELETE FROM SYS_UserTooDefaults"));
  auto user = session.dm->CurrentUser();
  auto autoComplete = std::make_shared<TAutoCompleteGraafik>(session.dm, user, RightsOf(*user), nullptr);
  userSession.AutoComplete = autoComplete;
  EXPECT_EQ(GrDefaultsModeCaptions(false).size(), 3);
  EXPECT_EQ(GrDefaultsModeCaptions(true).value(3), QStringLiteral("lisa olemasolevatele juurde"));

  QStringList offered;
  OnModal<TFDlgBOGrDefaultsWnd>({[&](TFDlgBOGrDefaultsWnd& d) {
    for (int i = 0; i < d.cbAnal->count(); ++i) offered << d.cbAnal->itemText(i);
    d.SetAllyksus(GetBOOf<TBOAllyksus>(dm(), test::kAllyksus));
    d.cbYksus->setCurrentIndex(2);  // "asenda alati"
    d.cbTasu->setCurrentIndex(1);   // "kui ei ole määratud siis pane"
    d.cbAnal->setCurrentIndex(3);   // "lisa olemasolevatele juurde"
    Shot(d, "grdefaults");
    Click(d.BtnOK);
  }});
  EXPECT_EQ(EditEntryDefaults(), std::optional<QString>(QStringLiteral("Kauplus")));
  EXPECT_EQ(offered, GrDefaultsModeCaptions(true));
  const QString userId = QString::number(user->GetID());
  EXPECT_EQ(DefaultsRows(),
            QStringList({userId + ":ggpfReplace:ggpfDefault:ggpfAdd:" + QString::number(test::kAllyksus)}));
  auto item = autoComplete->NewGrItem(GetBOOf<TBOTooleping>(dm(), test::kLeping), Day(2024, 3, 6));
  ASSERT_TRUE(item->Allyksus());
  EXPECT_EQ(item->Allyksus()->GetID(), test::kAllyksus);

  // Nothing chosen stores ggpfIgnore; Cancel keeps the stored record.
  OnModal<TFDlgBOGrDefaultsWnd>({[&](TFDlgBOGrDefaultsWnd& d) {
    EXPECT_EQ(d.cbYksus->currentIndex(), 2);
    for (QComboBox* combo : {d.cbYksus, d.cbTasu, d.cbAnal}) combo->setCurrentIndex(-1);
    Click(d.BtnOK);
  }});
  EXPECT_EQ(EditEntryDefaults(), std::optional<QString>(QString()));
  EXPECT_EQ(DefaultsRows(),
            QStringList({userId + ":ggpfIgnore:ggpfIgnore:ggpfIgnore:" + QString::number(test::kAllyksus)}));
  OnModal<TFDlgBOGrDefaultsWnd>({[&](TFDlgBOGrDefaultsWnd& d) {
    d.cbYksus->setCurrentIndex(1);
    Click(d.BtnCancel);
  }});
  EXPECT_EQ(EditEntryDefaults(), std::nullopt);
  EXPECT_EQ(DefaultsRows(),
            QStringList({userId + ":ggpfIgnore:ggpfIgnore:ggpfIgnore:" + QString::number(test::kAllyksus)}));
  userSession.AutoComplete.reset();
}

// The special day's colours: red as the header's text changes that column only; each
// combo cleared with Delete stores the grid's default (clNone) in all four.
TEST_F(TooItemDialogs, SpecialDayColours) {
  auto colours = [] {
    vix::fb::Transaction tr(test::ItemDb().attachment());
    vix::fb::Statement st(tr, QStringLiteral("SELECT HTxtColor, HBkColor, TxtColor, BkColor, Kuupaev FROM TAB_Eripaev "
                                             "WHERE UID = 289"));
    st.fetch();
    QStringList cols;
    for (int i = 0; i < 5; ++i) cols << QString::number(st.asInt(i), 16);
    tr.commit();
    return cols.join(u':');
  };
  const vix::opf::IBaseBO day = GetBOOf<TBOEripaev>(dm(), test::kEripaev);
  QString caption, date;
  OnModal<TDlgBOEripaevWnd>({[&](TDlgBOEripaevWnd& d) {
    caption = d.windowTitle();
    date = d.DEKuup->text();
    d.cbTxtColor->SetColorValue(0x000000FF);
    Shot(d, "eripaev");
    Click(d.BtnOK);
  }});
  EXPECT_TRUE(EditBO(Editor(54), day, false));
  EXPECT_EQ(caption, QStringLiteral("Eripäev"));
  EXPECT_EQ(date, QStringLiteral("24.06.2024"));
  EXPECT_EQ(colours(), QStringLiteral("ff:1fffffff:1fffffff:1fffffff:b19b"));

  OnModal<TDlgBOEripaevWnd>({[&](TDlgBOEripaevWnd& d) {
    for (TColorCombo* combo : {d.cbTxtColor, d.cbBkColor, d.cbGrTColor, d.cbGrBColor}) {
      combo->SetColorValue(0x0000FF00);
      QTest::keyClick(combo, Qt::Key_Delete);
    }
    Click(d.BtnOK);
  }});
  EXPECT_TRUE(EditBO(Editor(54), day, false));
  EXPECT_EQ(colours(), QStringLiteral("1fffffff:1fffffff:1fffffff:1fffffff:b19b"));
}

// The grouping's subgroups are renamed through the text box; Cancel leaves the grouping
// unchanged, OK marks it changed and its save writes the new name.
TEST_F(TooItemDialogs, GroupingRenamesSubgroups) {
  auto names = [] {
    vix::fb::Transaction tr(test::ItemDb().attachment());
    vix::fb::Statement st(tr, QStringLiteral("SELECT Name FROM TAB_GruppSub WHERE Grupp = 290 ORDER BY UID"));
    QStringList rows;
    while (st.fetch()) rows << st.asText(0);
    tr.commit();
    return rows.join(u',');
  };
  const auto grupp = GetBOOf<TBOGrupp>(dm(), test::kGrupp);
  const auto hommik = GetBOOf<TBOAlamgrupp>(dm(), test::kAlamgrupp);
  QStringList columns, rows;
  bool delEnabled = true, editEnabled = false, changedAfterCancel = true;
  questions->textAnswers = {std::nullopt, QStringLiteral("Varahommik")};
  OnModal<TFDlgBOGruppWnd>({[&](TFDlgBOGruppWnd& d) {
    columns << d.VTList->headerItem()->text(0);
    d.FocusChild(hommik);
    Shot(d, "grupp");
    delEnabled = d.ActDelChild->isEnabled();
    editEnabled = d.ActEdiChild->isEnabled();
    d.ActEdiChild->trigger();  // cancelled
    changedAfterCancel = grupp->GetState() == vix::opf::boChanged;
    d.ActEdiChild->trigger();
    for (int i = 0; i < d.VTList->topLevelItemCount(); ++i) rows << d.VTList->topLevelItem(i)->text(0);
    Click(d.BtnOK);
  }});
  EXPECT_TRUE(EditBO(Editor(43), grupp, false));
  EXPECT_EQ(columns, QStringList({"Alamgrupp"}));
  EXPECT_FALSE(delEnabled);
  EXPECT_TRUE(editEnabled);
  EXPECT_FALSE(changedAfterCancel);
  EXPECT_EQ(questions->textPrompts,
            QStringList({"Alamgrupp|Alamgrupi nimi|Hommik", "Alamgrupp|Alamgrupi nimi|Hommik"}));
  EXPECT_TRUE(rows.contains(QStringLiteral("Varahommik")));
  EXPECT_EQ(names(), QStringLiteral("Varahommik,Õhtu"));
}

// The routine dialog refuses a shortcut another action of the main window has, accepts
// the routine's own one and none, and stores each shortcut word as the key it shows.
TEST_F(TooItemDialogs, RoutineDialogHotKeys) {
  QWidget mainWindow;  // stands in for the main window: its filter command and routine 293's action
  mainWindow.setObjectName(QStringLiteral("TFQORMainWnd"));
  auto* filter = new QAction(QStringLiteral("Vali filter"), &mainWindow);
  filter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  auto* own = new QAction(QStringLiteral("Hommik"), &mainWindow);
  own->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
  own->setData(test::kRutiin);
  auto hotkey = [] {
    vix::fb::Transaction tr(test::ItemDb().attachment());
    vix::fb::Statement st(tr, QStringLiteral("SELECT Hotkey FROM TAB_SisestusRutiin WHERE UID = 293"));
    st.fetch();
    const int word = st.asInt(0);
    tr.commit();
    return word;
  };
  const auto rutiin = GetBOOf<TBOSisestusRutiin>(dm(), test::kRutiin);
  QStringList columns, rows;
  bool stayed = false;
  OnModal<TFDlgBORutiinWnd>({[&](TFDlgBORutiinWnd& d) {
    columns << d.VTList->headerItem()->text(0) << d.VTList->headerItem()->text(1);
    for (int i = 0; i < d.VTList->topLevelItemCount(); ++i) rows << d.VTList->topLevelItem(i)->text(0);
    Shot(d, "rutiin");
    d.EHotKey->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F));
    Click(d.BtnOK);
    stayed = d.isVisible();
    d.EHotKey->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F5));
    Click(d.BtnOK);
  }});
  EXPECT_TRUE(EditBO(Editor(46), rutiin, false));
  EXPECT_EQ(columns, QStringList({"Nr", "Kirjeldus"}));
  EXPECT_EQ(rows, QStringList({"1", "2", "3"}));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(
      questions->errors,
      QStringList({"Kombinatsioon \"Ctrl+F\" on juba kasutusel, palun vali mõni teine kiirklahvi kombinatsioon!"}));
  questions->errors.clear();
  EXPECT_EQ(hotkey(), 0x4074);

  const struct {
    QKeySequence key;
    int word;
  } cases[] = {{QKeySequence(Qt::CTRL | Qt::Key_F5), 0x4074},
               {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A), 0x6041},
               {QKeySequence(Qt::Key_F12), 0x007B},
               {QKeySequence(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    OnModal<TFDlgBORutiinWnd>({[&](TFDlgBORutiinWnd& d) {
      d.EHotKey->setKeySequence(c.key);
      Click(d.BtnOK);
    }});
    EXPECT_TRUE(EditBO(Editor(46), rutiin, false));
    EXPECT_EQ(hotkey(), c.word);
    std::uint16_t shown = 0xFFFF;
    OnModal<TFDlgBORutiinWnd>({[&](TFDlgBORutiinWnd& d) {
      shown = d.HotKeyWord();
      Click(d.BtnCancel);
    }});
    EditBO(Editor(46), rutiin, false);
    EXPECT_EQ(shown, c.word);
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
}

// The shortcut field takes the keys pressed in it as one combination, the last one, and
// shows it as the routine saves it and lists it ("Kiirklahv"); a key the routine cannot save
// is not taken. "Alt+K, Alt+Y" was recorded (up to four combinations) and Alt+K saved.
TEST_F(TooItemDialogs, RoutineShortcutFieldHoldsOneKeyAndSavesWhatItShows) {
  using K = QKeyCombination;
  const struct {
    const char* what;
    std::vector<K> pressed;
    const char* shown;
  } cases[] = {
      {"two combinations", {K(Qt::AltModifier, Qt::Key_K), K(Qt::AltModifier, Qt::Key_Y)}, "Alt+Y"},
      {"four combinations",
       {K(Qt::ControlModifier, Qt::Key_1), K(Qt::ControlModifier, Qt::Key_2), K(Qt::ControlModifier, Qt::Key_3),
        K(Qt::ControlModifier, Qt::Key_4)},
       "Ctrl+4"},
      {"Shift and Ctrl", {K(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_F5)}, "Shift+Ctrl+F5"},
      {"the number pad", {K(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_5)}, "Alt+Num 5"},
      {"the number pad's star", {K(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Asterisk)}, "Ctrl+Num *"},
      {"a modifier alone, then its key", {K(Qt::AltModifier, Qt::Key_Alt), K(Qt::AltModifier, Qt::Key_Q)}, "Alt+Q"},
      {"a key without a code, kept out",
       {K(Qt::ControlModifier, Qt::Key_F8), K(Qt::AltModifier, Qt::Key_Otilde)},
       "Ctrl+F8"},
      {"the Meta key, kept out", {K(Qt::ControlModifier, Qt::Key_F9), K(Qt::MetaModifier, Qt::Key_K)}, "Ctrl+F9"},
  };
  const auto rutiin = GetBOOf<TBOSisestusRutiin>(dm(), test::kRutiin);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString shown;
    OnModal<TFDlgBORutiinWnd>({[&](TFDlgBORutiinWnd& d) {
      d.EHotKey->setFocus(Qt::TabFocusReason);
      for (const K& key : c.pressed) QTest::keyClick(d.EHotKey, key.key(), key.keyboardModifiers());
      shown = d.EHotKey->findChild<QLineEdit*>()->text();
      Click(d.BtnOK);
    }});
    EXPECT_TRUE(EditBO(Editor(46), rutiin, false)) << questions->errors.join("|").toStdString();
    EXPECT_EQ(shown.toStdString(), c.shown);
    rutiin->Refresh();
    EXPECT_EQ(rutiin->ShortcutStr().toStdString(), c.shown);
  }
}

// The activity dialog: a vacation locks the start rule and brings its times, "vaba koht
// vahetusel" is not offered, and "Kü&si" with both ask boxes stores the count and the bits.
TEST_F(TooItemDialogs, RoutineActivityDialog) {
  const auto activity = GetBOOf<TBOSisestusRutiiniToo>(dm(), test::kRutiiniTooKysi);
  QStringList starts;
  bool startEnabled = true;
  QString algus, kestus, kestusShift;
  OnModal<TFDlgBORutiiniTooWnd>({[&](TFDlgBORutiiniTooWnd& d) {
    for (int i = 0; i < d.CBAlgus->count(); ++i) starts << d.CBAlgus->itemText(i);
    EXPECT_FALSE(d.CETingimus->isVisible());
    d.SetTooliik(Kind(test::kPuhkus));
    startEnabled = d.CBAlgus->isEnabled();
    algus = d.EAlgus->text() + u'|' + d.CBAlgus->currentText();
    kestus = d.EKestus->text();
    d.SetTooliik(Kind(test::kToo));
    d.CBAlgus->setCurrentIndex(d.CBAlgus->findText(QStringLiteral("peale vahetuse algust")));
    KeyClock(d.EAlgus, "1:00");
    d.CBLopp->setCurrentIndex(d.CBLopp->findText(QStringLiteral("sisestatakse kestus")));
    d.EKestus->setText(QStringLiteral("0:30"));
    d.chbYksus->setChecked(true);
    d.chbTasu->setChecked(true);
    d.chbAnal->setChecked(true);
    d.SEAnalCnt->setValue(3);
    Shot(d, "rutiinitoo");
    Click(d.BtnOK);
  }});
  EXPECT_TRUE(EditBOEx(Editor(47), activity, true, nullptr));
  EXPECT_FALSE(starts.contains(QStringLiteral("vaba koht vahetusel")));
  EXPECT_EQ(starts.size(), 9);
  EXPECT_FALSE(startEnabled);
  EXPECT_EQ(algus, QStringLiteral("0:00|fikseeritud algusaeg"));
  EXPECT_EQ(kestus, QStringLiteral("24:00"));
  EXPECT_EQ(activity->KysiAnalyytika(), 3);
  EXPECT_EQ(activity->Flags(), 0x30 | rtaVahAlgusest | rtlKysiKestus << 8);
  EXPECT_EQ(activity->AlgMinut(), 60);
  EXPECT_EQ(activity->Kestus(), 30);
}

}  // namespace
}  // namespace qor
