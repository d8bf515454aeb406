// The filter editor's and the marking editor's rules without their windows (the conditions
// each offers, the classes, the right to change a filter and what OK writes), and the markings
// manager's tabs, ticks, commands and answer, over a real database.
#include "views/filters/filtereditor.h"

#include <gtest/gtest.h>

#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/bomargistus.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/filternode.h"
#include "support/expect_throw.h"
#include "support/scriptedquestions.h"
#include "views/filters/personsfixture.h"
#include "views/month/margistusmngr.h"

namespace qor {
namespace {

using namespace vix::opf;
using vix::TBOID;

// Each member is a bit position, not a mask: Bits({0, 3}) is 1 | 8 = 9. Members must be below 32,
// the width of the shifted value.
std::uint32_t Bits(std::initializer_list<int> members) {
  std::uint32_t m = 0;
  for (int p : members) m |= 1u << p;
  return m;
}

// A leaf condition: the person's code equals `code`. Different codes give conditions that can be
// told apart in texts and counts.
IFilterNodePtr Term(const char* code) {
  return std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QString::fromUtf8(code)), ftoEq, fopKood);
}

// A filter category of that name, saved (names are unique).
IBOFilterCategory SavedCategory(IOPF& dm, const QString& name) {
  auto category = NewBOOf<TBOFilterCategory>(dm);
  category->Name.Set(name);
  category->Save();
  return category;
}

TEST(FilterEditorRules, ConditionsOfferedPerEditor) {
  EXPECT_EQ(FilterEditorMainObjects(), Bits({fmoIsik, fmoTooleping, fmoLepLisa, fmoGrItem, fmoGrVahetus, fmoGrToo}));
  EXPECT_EQ(MarkingMainObjects(true), Bits({fmoIsik, fmoTooleping, fmoLepLisa}));
  // A schedule marking adds the shift and the day to the three objects that an employee marking
  // offers.
  EXPECT_EQ(MarkingMainObjects(false), Bits({fmoIsik, fmoTooleping, fmoLepLisa, fmoGrVahetus, fmoPaev}));

  // The properties the filter editor offers alike for the three schedule objects; a marking adds
  // two more to each of them.
  const auto item = Bits({fopAllyksus, fopTooliik, fopTasuliik, fopAnalyytika, fopVotabNormH, fopYleH});
  struct Case {
    TFilterMainObject mo;
    std::uint32_t filter, marking;
  } cases[] = {
      {fmoIsik, Bits({fopIsik, fopNimi_1, fopNimi_2, fopIsikukood, fopKood, fopNimekiri}),
       Bits({fopIsik, fopNimi_1, fopNimi_2, fopIsikukood, fopKood, fopNimekiri})},
      // The contract of a marking has no plan.
      {fmoTooleping, Bits({fopKood, fopAlates, fopKuni, fopPlaan, fopNimekiri, fopUksekood}),
       Bits({fopKood, fopAlates, fopKuni, fopNimekiri, fopUksekood})},
      {fmoLepLisa,
       Bits({fopKood, fopAlates, fopKuni, fopAmet, fopAllyksus, fopTooHMeetod, fopNormHMeetod, fopKoormus, fopNormPH,
             fopYleHPerLen, fopNimekiri, fopPiirang}),
       Bits({fopKood, fopAlates, fopKuni, fopAmet, fopAllyksus, fopTooHMeetod, fopNormHMeetod, fopKoormus, fopNormPH,
             fopYleHPerLen, fopNimekiri, fopPiirang})},
      {fmoGrItem, item, item | Bits({fopAnnabTooH, fopTooH})},
      {fmoGrVahetus, item, item | Bits({fopAnnabTooH, fopTooH})},
      {fmoGrToo, item, item | Bits({fopAnnabTooH, fopTooH})},
      {fmoPaev, 0, Bits({fopTooH, fopCalc})},
      {fmoLisatasu, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mo));
    // Both editors are asked about every object in the table, even one they do not list as a main
    // object. The day therefore expects 0 from the filter editor, and extra pay 0 from both.
    EXPECT_EQ(FilterEditorProperties(c.mo), c.filter);
    EXPECT_EQ(MarkingProperties(c.mo), c.marking);
  }
}

TEST(FilterEditorRules, MarkingToolbarAtTwoWidths) {
  // (250 - 70) / 2 = 90; (121 - 70) / 2 = 25 (truncated).
  const auto wide = MarkingToolbarLayout(40, 250);
  EXPECT_EQ(wide.ComboWidth, 90);
  // The text combo ends at the right edge: 40 + 250 - 90 = 200. Its label ends 8 before it, at
  // 192.
  EXPECT_EQ(wide.TxtLeft, 200);
  EXPECT_EQ(wide.LabTxtRight, 192);
  const auto narrow = MarkingToolbarLayout(40, 121);
  EXPECT_EQ(narrow.ComboWidth, 25);
  // 40 + 121 - 25 = 136. Adding up from the left, 40 + 25 + 70, would give 135, because the
  // division dropped a half; the odd pixel goes into the gap.
  EXPECT_EQ(narrow.TxtLeft, 136);
  EXPECT_EQ(narrow.LabTxtRight, 128);
}

// A filter saved by the session's user (ZOVARERO, identity 1, no role: not the administrator).
TBOID SavedFilter(std::int32_t boClass) {
  // The session ends with the function, so callers get the identity and must load the filter in
  // their own session.
  test::PersonsSession s;
  auto category = NewBOOf<TBOFilterCategory>(*s.dm);
  // The class number keeps the names apart, as category names are unique. A second call with the
  // same class on one database would repeat the name.
  category->Name.Set(QStringLiteral("Kategooria %1").arg(boClass));
  category->Save();
  auto f = NewBOOf<TBOFilter>(*s.dm);
  f->Category.Set(category);
  f->Name.Set(QStringLiteral("Kokad %1").arg(boClass));
  f->BOClassID.Set(boClass);
  f->SetFilterExpression(Term("K-1"));
  f->Save();
  return f->GetID();
}

// The owner is the session's current user. The other two are new user objects made in the test,
// one of them with the administrator's role.
enum class Who { Owner, Administrator, Other };

// One combination of filter, user and offered classes, with what the model should make of it.
// `offered` goes to the constructor, and `classIds` is what remains: {3, 7, 1} becomes {3, 1}, so
// a filter of class 1 is preselected at index 1.
struct EditorCase {
  const char* name;
  bool saved;
  Who who;
  std::vector<int> offered;
  std::int32_t filterClass;
  std::vector<int> classIds;  // as the combo lists them
  int index;                  // preselected
  bool canChange;
};

TEST(FilterEditorModel, ClassesRightsAndOK) {
  const EditorCase cases[] = {
      {"new, nothing offered", false, Who::Other, {}, kNoFilterClass, {}, -1, true},
      {"new, one class", false, Who::Other, {3}, kNoFilterClass, {3}, 0, true},
      {"owner, own class chosen", true, Who::Owner, {1, 2, 3}, 2, {1, 2, 3}, 1, true},
      {"administrator, unknown ids left out", true, Who::Administrator, {3, 7, 1}, 1, {3, 1}, 1, true},
      {"another user: read-only", true, Who::Other, {1, 2, 3}, 3, {1, 2, 3}, 2, false},
  };
  test::PersonsSession s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New filters are paired with Who::Other on purpose: a filter that is not saved yet may be
    // changed by a user who is neither its owner nor an administrator.
    IBOFilter filter = c.saved ? GetBOOf<TBOFilter>(*s.dm, SavedFilter(c.filterClass)) : NewBOOf<TBOFilter>(*s.dm);
    std::shared_ptr<TSysBOSysUser> user = s.dm->CurrentUser();
    if (c.who != Who::Owner) {
      auto other = NewBOOf<TBOSysUser>(*s.dm);
      other->UserName.Set(QStringLiteral("mari"));
      // Only the role is set, so the right to change comes from it and not from the user's name or
      // ownership.
      if (c.who == Who::Administrator) other->Role.Set(GetBOOf<TBOSysUserRole>(*s.dm, AdministratorRoleId));
      user = other;
    }
    TFilterEditorModel m(filter, c.offered, *user);
    EXPECT_EQ(m.ClassIds(), c.classIds);
    EXPECT_EQ(m.ClassIndex, c.index);
    EXPECT_EQ(m.CanChange(), c.canChange);
    EXPECT_EQ(m.CanAdd(), c.canChange);

    TBuildFilterModel conditions;
    // Refused for every case, also where the user may change the filter.
    EXPECT_FALSE(m.OKAllowed(conditions));  // no condition
    conditions.LoadExpression(filter->GetFilterExpression());
    // A saved filter brings its K-1 condition; a new one gets K-2 here, so from now on only the
    // user's right decides.
    if (!c.saved) conditions.Add(Term("K-2"));
    EXPECT_EQ(m.OKAllowed(conditions), c.canChange);
    EXPECT_EQ(m.CanDelete(conditions, {0}), c.canChange);
    // Deleting needs a selected row as well as the right to change.
    EXPECT_FALSE(m.CanDelete(conditions, {}));
    conditions.ItemOp = -1;
    EXPECT_FALSE(m.OKAllowed(conditions));  // no combination
    // Put back before BuildExpression is called below, which needs a valid combination to build
    // from.
    conditions.ItemOp = bfoAll;

    const QString nameBefore = filter->Name();
    if (c.canChange) {
      // Apply changes the filter object and leaves saving to the caller. No category is passed
      // here, and that is accepted.
      m.Apply(conditions.BuildExpression(), QStringLiteral("Uus nimi"), nullptr);
      EXPECT_EQ(filter->Name(), QStringLiteral("Uus nimi"));
      // With nothing offered the index is -1 and the filter keeps no class. In the administrator's
      // case index 1 of {3, 1} gives class 1.
      EXPECT_EQ(filter->BOClassID(), c.index < 0 ? kNoFilterClass : c.classIds[std::size_t(c.index)]);
      EXPECT_FALSE(filter->IsStaticList());
    } else {
      EXPECT_THROW_MSG(m.Apply(conditions.BuildExpression(), QStringLiteral("Uus nimi"), nullptr), vix::Exception,
                       "Sul ei ole õigust seda filtrit muuta.");
      EXPECT_EQ(filter->Name(), nameBefore);
      // The state is still that of an unchanged loaded object, so Apply refuses before it sets any
      // field.
      EXPECT_EQ(filter->GetState(), boData);
    }
  }
}

TEST(FilterEditorModel, BuiltFilterSavedByTheCallerReadsBackEqual) {
  // Declared outside the block so that they outlive the first session and can be compared with
  // what the second one loads.
  TBOID id = 0;
  QString text;
  {
    test::PersonsSession s;
    const IBOFilterCategory category = SavedCategory(*s.dm, QStringLiteral("Köök"));
    auto filter = NewBOOf<TBOFilter>(*s.dm);
    // Set beforehand so that the check after reading back shows Apply clearing it.
    filter->IsStaticList.Set(true);
    TFilterEditorModel m(filter, {1, 2, 3}, *s.dm->CurrentUser());
    m.ClassIndex = 0;
    TBuildFilterModel conditions;
    // Any of the conditions may hold, which builds the OR node with two children that is checked
    // at the end.
    conditions.ItemOp = bfoAny;
    conditions.Add(Term("K-1"));
    conditions.Add(Term("K-3"));
    // The blanks around the name are there to be trimmed; it reads back as "Kaks isikut".
    m.Apply(conditions.BuildExpression(), QStringLiteral("  Kaks isikut "), category);
    filter->Save();
    id = filter->GetID();
    text = filter->GetConditionText(nullptr);
  }
  test::PersonsSession s;
  auto back = GetBOOf<TBOFilter>(*s.dm, id);
  EXPECT_EQ(back->Name(), QStringLiteral("Kaks isikut"));
  EXPECT_EQ(back->BOClassID(), 1);
  EXPECT_FALSE(back->IsStaticList());
  ASSERT_TRUE(back->Category());
  EXPECT_EQ(back->Category()->Name(), QStringLiteral("Köök"));
  EXPECT_EQ(back->GetConditionText(nullptr), text);
  EXPECT_EQ(back->GetFilterExpression()->GetKind(), fnkOR);
  EXPECT_EQ(back->GetFilterExpression()->GetCount(), 2);
}

// A saved filter without conditions (as the demo database's "Kehtivad töölepingud": every
// contract, limited to a period where it is used) read back from the database, and unnamed
// trees of two conditions: whatever a user reads of them is in words, never a node's class or
// kind, and the editor lists no condition for the first and still saves it.
TEST(FilterEditorModel, FiltersWithoutAndWithTwoConditionsReadInWords) {
  TBOID id = 0;
  {
    test::PersonsSession s;
    const IBOFilterCategory category = SavedCategory(*s.dm, QStringLiteral("Kehtivad"));
    auto filter = NewBOOf<TBOFilter>(*s.dm);
    filter->Category.Set(category);
    filter->Name.Set(QStringLiteral("Kehtivad töölepingud"));
    filter->BOClassID.Set(cid::IBOTooleping);
    // The root of a fresh filter for the class carries no condition, which makes this the saved
    // filter without conditions.
    filter->SetFilterExpression(s.dm->CreateFilterFor(BOClassGUID(cid::IBOTooleping))->GetRoot());
    filter->Save();
    id = filter->GetID();
  }
  const QString none = QStringLiteral("<tingimusi ei ole>");
  test::PersonsSession s;
  auto stored = GetBOOf<TBOFilter>(*s.dm, id);
  EXPECT_EQ(stored->GetConditionText(nullptr), none);
  EXPECT_EQ(stored->GetFilterExpression()->GetNodeText(), none);
  TBuildFilterModel conditions;
  conditions.LoadExpression(stored->GetFilterExpression());
  EXPECT_EQ(conditions.Count(), 0);
  TFilterEditorModel editor(stored, {cid::IBOTooleping}, *s.dm->CurrentUser());
  // An empty list is accepted here although it is refused for a filter that has conditions: this
  // filter was stored without any. Asserted because Apply below depends on it.
  ASSERT_TRUE(editor.OKAllowed(conditions));
  editor.Apply(conditions.BuildExpression(), QStringLiteral("Kõik töölepingud"), stored->Category());
  stored->Save();
  EXPECT_EQ(stored->GetConditionText(nullptr), none);
  // Saving it again must not narrow the filter: it still finds as many contracts as the database
  // holds.
  EXPECT_EQ(stored->Execute()->GetCount(), s.dm->GetAllBOs(BOClassGUID(cid::IBOTooleping))->GetCount());

  // Unnamed: a filter's caption and a marking's row are the conditions' sentence.
  const QString two = QStringLiteral("(Isiku kood on K-1) JA (Isiku kood on K-3)");
  IFilterNodePtr tree = Term("K-1");
  // AddAND changes the tree in place, so the same pointer now holds both conditions and can be
  // given to the filter and to the marking.
  tree->AddAND(Term("K-3"));
  auto adHoc = NewBOOf<TBOFilter>(*s.dm);
  adHoc->BOClassID.Set(cid::IBOIsik);
  adHoc->SetFilterExpression(tree);
  EXPECT_EQ(adHoc->GetCaption(), two);
  EXPECT_EQ(adHoc->GetConditionText(nullptr), two);
  auto marking = NewMarkingObject(*s.dm, true, 1);
  // The empty name makes the row fall back on the sentence of the conditions.
  ApplyMarking(*marking, tree, QString(), kColorWindow, kColorWindowText, -1);
  EXPECT_EQ(TMarkingsManagerModel::RowCaption(*marking), two);
  adHoc->SetFilterExpression(s.dm->CreateFilterFor(BOClassGUID(cid::IBOIsik))->GetRoot());
  EXPECT_EQ(adHoc->GetCaption(), none);
  EXPECT_EQ(adHoc->GetConditionText(nullptr), none);
}

// -- markings

// Each test's markings belong to an owner of its own (the database keeps the owner's
// identity only), so the tests sharing the database see none of the others' markings.
struct MarkingsFixture {
  explicit MarkingsFixture(TBOID ownerID) : owner(ownerID) {}
  TBOID owner;
  test::PersonsSession s;
  std::shared_ptr<vix::lib::TSetupStore> store = std::make_shared<vix::lib::TSetupStore>();
  // Members are initialised in the order they are declared, so `options` must stay below `store`,
  // `s` and `owner`, which it uses. The callback captures this, so the fixture must not be copied
  // or moved.
  TUserOptions options{[this] { return std::static_pointer_cast<vix::lib::ISetupStore>(store); }, *s.dm, owner,
                       QStringLiteral("tööjaam")};
  test::ScriptedQuestions questions;

  // Saves a marking with one condition. Class 3 asks for an employee marking and any other value
  // for a schedule marking, whose class is 8; the checks on the fresh object catch a mismatch.
  IBOMargistus Marking(const QString& name, std::int32_t boClass, TToolepinguAndmevali column = coltNimi) {
    auto m = NewMarkingObject(*s.dm, boClass == 3, owner);
    EXPECT_EQ(m->ColorTxt(), kColorWindowText);
    EXPECT_EQ(m->ColorBck(), kColorWindow);
    EXPECT_EQ(m->BOClass(), boClass);
    // The background colour comes before the text colour: red-valued 0x0000FF is read back as
    // ColorBck and 0xFFFFFF as ColorTxt.
    ApplyMarking(*m, Term("K-1"), name, 0x0000FF, 0xFFFFFF, column);
    m->Save();
    return m;
  }
  static QStringList Names(const TMarkingsManagerModel& m) {
    QStringList list;
    // A ticked row gets a plus sign after its name, so one comparison covers order and ticks.
    for (const auto& row : m.Rows()) list << row.Marking->Name() + (row.Ticked ? "+" : "");
    return list;
  }
  static QStringList Names(const IAnyBOList& list) {
    QStringList names;
    // A missing list gives no names, so it compares equal to an empty one.
    if (list)
      for (const auto& bo : list->Items()) names << std::dynamic_pointer_cast<TBOMargistus>(bo)->Name();
    return names;
  }
};

TEST(MarkingEditor, MarkingSavedAndReadBack) {
  TBOID id = 0;
  {
    MarkingsFixture f(7001);
    // The fixture and its session end with this block; the next one uses the same owner and has to
    // load the marking by its identity.
    id = f.Marking(QStringLiteral("Kokad"), 3, coltAllyksus)->GetID();
  }
  MarkingsFixture f(7001);
  auto back = GetBOOf<TBOMargistus>(*f.s.dm, id);
  EXPECT_EQ(back->Name(), QStringLiteral("Kokad"));
  EXPECT_EQ(back->ColorBck(), 0x0000FF);
  EXPECT_EQ(back->ColorTxt(), 0xFFFFFF);
  EXPECT_EQ(back->Veerg(), coltAllyksus);
  EXPECT_EQ(back->BOClass(), 3);
  EXPECT_EQ(back->OwnerID(), f.owner);
  ASSERT_TRUE(back->FilterExpression());
  EXPECT_EQ(back->FilterExpression()->GetDisplayText(nullptr), Term("K-1")->GetDisplayText(nullptr));
  EXPECT_EQ(MarkingColumnCaptions().size(), 21);
  EXPECT_EQ(TMarkingsManagerModel::ColumnCaption(*back), QStringLiteral("Allüksus"));
  // No column chosen keeps the column.
  ApplyMarking(*back, nullptr, QString(), kColorWindow, kColorWindowText, -1);
  EXPECT_EQ(back->Veerg(), coltAllyksus);
  EXPECT_EQ(TMarkingsManagerModel::RowCaption(*back), QString());
}

TEST(MarkingsManager, TicksSurviveTabsAndTheAnswerIsStored) {
  MarkingsFixture f(7002);
  auto a = f.Marking(QStringLiteral("A töötajad"), 3);
  auto b = f.Marking(QStringLiteral("B töötajad"), 3);
  auto c = f.Marking(QStringLiteral("C graafik"), 8);
  auto d = f.Marking(QStringLiteral("D graafik"), 8);
  IAnyBOList active = TBOMargistus::StaticClass().NewList();
  active->AddBO(b);
  // Stored before the model is built, because the model takes its first ticks from the options.
  f.options.SetActiveMarkings(active);

  TMarkingsManagerModel m(*f.s.dm, f.options, f.owner, f.questions);
  EXPECT_EQ(f.Names(m), (QStringList{"B töötajad+", "A töötajad"}));  // active first
  EXPECT_TRUE(m.ShowsColumn());
  // Row 1 is "A töötajad" here, since the active B was moved ahead of it.
  m.SetTicked(1, true);
  m.SetTab(1);
  EXPECT_FALSE(m.ShowsColumn());
  EXPECT_EQ(f.Names(m), (QStringList{"C graafik", "D graafik"}));
  m.SetTicked(1, true);
  m.SetTab(0);
  EXPECT_EQ(f.Names(m), (QStringList{"B töötajad+", "A töötajad+"}));
  m.SetTicked(0, false);
  m.SetTab(1);
  // Coming back to a tab puts ticked rows first, so D has moved from row 1 to row 0. An index
  // taken before SetTab must not be used after it.
  EXPECT_EQ(f.Names(m), (QStringList{"D graafik+", "C graafik"}));

  // Schedule markings first, then employee markings; stored as the user's active markings.
  const QStringList expected{"D graafik", "A töötajad"};
  // Finish collects the ticks of both tabs, not just the one shown. B is missing because it was
  // unticked on the employee tab.
  EXPECT_EQ(f.Names(m.Finish()), expected);
  EXPECT_EQ(f.Names(f.options.ActiveMarkings()), expected);
}

TEST(MarkingsManager, AddEditAndDelete) {
  MarkingsFixture f(7003);
  auto a = f.Marking(QStringLiteral("A"), 3);
  TMarkingsManagerModel m(*f.s.dm, f.options, f.owner, f.questions);
  // Add gets the marking from the NewMarking callback; while none is set it throws instead of
  // adding a row.
  EXPECT_THROW_MSG(m.Add(), vix::Exception, "Märgistus: waits on the marking editor");

  // A cancelled new marking adds no row.
  std::vector<bool> kinds;
  m.NewMarking = [&](bool employee) -> IBOMargistus {
    kinds.push_back(employee);
    return nullptr;
  };
  m.Add();
  EXPECT_EQ(f.Names(m), (QStringList{"A"}));
  // A named new marking is saved, appended ticked and focused.
  m.NewMarking = [&](bool employee) {
    kinds.push_back(employee);
    auto n = NewMarkingObject(*f.s.dm, employee, f.owner);
    ApplyMarking(*n, Term("K-2"), QStringLiteral("Uus"), kColorWindow, kColorWindowText, 0);
    return n;
  };
  m.SetTab(1);
  m.Add();
  // The flag follows the current tab: true for the first Add on tab 0, false for the second on tab
  // 1.
  EXPECT_EQ(kinds, (std::vector<bool>{true, false}));
  EXPECT_EQ(f.Names(m), (QStringList{"Uus+"}));
  EXPECT_EQ(m.Focused, 0);
  // The callback returned the marking unsaved, so an identity other than 0 means that Add saved
  // it.
  EXPECT_NE(m.Rows()[0].Marking->GetID(), 0);

  // Edit: saved after OK, the changes dropped after Cancel.
  m.EditMarking = [](TBOMargistus& marking, bool employee) {
    EXPECT_FALSE(employee);
    marking.Name.Set(QStringLiteral("Muudetud"));
    return true;
  };
  m.Edit();
  // Read through a separate session, so this sees what was saved and not the object that the row
  // holds.
  EXPECT_EQ(GetBOOf<TBOMargistus>(*test::PersonsSession().dm, m.Rows()[0].Marking->GetID())->Name(),
            QStringLiteral("Muudetud"));
  m.EditMarking = [](TBOMargistus& marking, bool) {
    // Changes the row's own object before returning false, so Edit has to undo the change on it.
    marking.Name.Set(QStringLiteral("Loobutud"));
    return false;
  };
  m.Edit();
  EXPECT_EQ(m.Rows()[0].Marking->Name(), QStringLiteral("Muudetud"));

  // Delete asks first; No keeps the row, Yes deletes the marking.
  f.questions.answer = false;
  m.Delete();
  // Still one question at this point: adding and editing ask nothing.
  EXPECT_EQ(f.questions.confirms, (QStringList{"Kas soovid märgistuse \"Muudetud\" kustutada?"}));
  EXPECT_EQ(m.Rows().size(), 1u);
  f.questions.answer = true;
  m.Delete();
  EXPECT_TRUE(m.Rows().empty());
  // With the last row gone nothing is focused, and so there is nothing to edit.
  EXPECT_EQ(m.Focused, -1);
  EXPECT_FALSE(m.CanEdit());
  // The marking is gone from the database too, and the one on the other tab is untouched.
  EXPECT_EQ(f.Names(LoadOwnMarkings(*test::PersonsSession().dm, f.owner)), (QStringList{"A"}));
}

}  // namespace
}  // namespace qor
