// The quick contract search's expression, gating and class check; the filter it gives run on
// a real database; the parameter editors' layout; the person dialog's duplicate check with and
// without a unique constraint; and the persons register's search, add, delete and reload steps.
#include "views/filters/quickgrfilter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/filternode.h"
#include "opf/persistentbo.h"
#include "schedule/userrights.h"
#include "support/expect_throw.h"
#include "support/scriptedquestions.h"
#include "views/base/registertables.h"
#include "views/filters/filterparams.h"
#include "views/filters/personsfixture.h"
#include "views/lists/keptrow.h"
#include "views/people/persondlg.h"
#include "views/people/personsregister.h"

namespace qor {
namespace {

using vix::opf::IFilterNodePtr;
using vix::opf::TFilterNodeKind;

// A tree as text: a term "<main object> <property> <operator> <value>", groups "(a AND b)".
QString Render(const IFilterNodePtr& node) {
  // An expression may be missing altogether, when no field is filled; it gets a text of its own so
  // that the cases can expect it like any other.
  if (!node) return QStringLiteral("<none>");
  const TFilterNodeKind kind = node->GetKind();
  // Groups are rendered recursively and always in brackets, so the expected texts pin down the
  // nesting as well as the order of the terms.
  if (kind == vix::opf::fnkAND || kind == vix::opf::fnkOR) {
    QStringList parts;
    for (int i = 0; i < node->GetCount(); ++i) parts << Render(node->GetChild(i));
    return QLatin1Char('(') + parts.join(kind == vix::opf::fnkAND ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
           QLatin1Char(')');
  }
  // One node is seen through two interfaces: the first gives the main object and property, the
  // second the value. A node lacking either falls back to its debug text, which then shows up in
  // the failed comparison.
  auto term = std::dynamic_pointer_cast<ITootajaFilterTerm>(node);
  auto value = std::dynamic_pointer_cast<vix::opf::IFilterTerm>(node);
  if (!term || !value) return node->GetDebugText();
  const vix::opf::TVariant v = value->GetValue();
  // The order of the checks matters: an empty value has to be caught before its type is asked. An
  // unknown variant type is taken as an object and described; strings go in as they are, and other
  // values through FilterValueText, which writes 0.5 as "0,5".
  QString text = v.IsEmptyOrNull()                     ? QStringLiteral("null")
                 : v.VarType() == vix::opf::varUnknown ? DescribeBOValue(v)
                 : v.IsString()                        ? v.ToString()
                                                       : vix::opf::FilterValueText(v);
  return FilterMainObjectName(term->GetMainObject()) + u' ' + FilterObjPropertyName(term->GetProp()) + u' ' +
         vix::opf::FilterTermOperatorName(term->GetOperator()) + u' ' + text;
}

// One row of the table: fill sets fields on an otherwise empty search, and expected is the
// rendered expression, with UTF-8 text where needed.
struct ExpressionCase {
  const char* name;
  std::function<void(TQuickGrFilterFields&)> fill;
  const char* expected;
};

TEST(QuickGrFilter, ExpressionOfTheFilledFields) {
  const ExpressionCase cases[] = {
      {"nothing", [](auto&) {}, "<none>"},
      {"last name", [](auto& f) { f.Perenimi = QStringLiteral("Tam"); }, "fmoIsik fopNimi_2 ftoStarting Tam"},
      {"blank text", [](auto& f) { f.Eesnimi = QStringLiteral("  "); }, "<none>"},
      {"names and codes in field order",
       [](auto& f) {
         // Filled on purpose in another order than expected: the expression follows the fixed
         // order of the fields, first name, personal code, code, contract number, and not the
         // order of assignment.
         f.Kood = QStringLiteral("K");
         f.Eesnimi = QStringLiteral("Ma");
         f.Isikukood = QStringLiteral("4");
         f.LepNr = QStringLiteral("L-1");
       },
       "(fmoIsik fopNimi_1 ftoStarting Ma AND fmoIsik fopIsikukood ftoStarting 4 AND fmoIsik fopKood ftoStarting K"
       " AND fmoTooleping fopKood ftoStarting L-1)"},
      {"plan", [](auto& f) { f.Plaan = 2; }, "fmoTooleping fopPlaan ftoIsNULL null"},
      {"load", [](auto& f) { f.Koormus = 3, f.KoormusValue = 0.5; }, "fmoLepLisa fopKoormus ftoGT 0,5"},
      {"load without item", [](auto& f) { f.KoormusValue = 0.5; }, "<none>"},
      {"kehtib", [](auto& f) { f.TLDate = qtdKehtib, f.Date = 100; },
       "((fmoTooleping fopKuni ftoGTEq 100 OR fmoTooleping fopKuni ftoIsNULL null) AND fmoTooleping fopAlates "
       "ftoLTEq 100)"},
      {"ei kehti", [](auto& f) { f.TLDate = qtdEiKehti, f.Date = 100; },
       "((fmoTooleping fopKuni ftoLT 100 AND fmoTooleping fopKuni ftoNotNULL null) OR fmoTooleping fopAlates "
       "ftoGT 100)"},
      {"alguskuupäev enne", [](auto& f) { f.TLDate = qtdAlgEnne, f.Date = 100; }, "fmoTooleping fopAlates ftoLT 100"},
      {"alguskuupäev peale", [](auto& f) { f.TLDate = qtdAlgPeale, f.Date = 100; }, "fmoTooleping fopAlates ftoGT 100"},
      {"lõppkuupäev enne", [](auto& f) { f.TLDate = qtdLopEnne, f.Date = 100; }, "fmoTooleping fopKuni ftoLT 100"},
      {"lõppkuupäev peale", [](auto& f) { f.TLDate = qtdLopPeale, f.Date = 100; }, "fmoTooleping fopKuni ftoGT 100"},
      {"määramata", [](auto& f) { f.TLDate = qtdLopMaaramata, f.Date = 100; }, "fmoTooleping fopKuni ftoIsNULL null"},
      {"puudub", [](auto& f) { f.TLDate = qtdPuudub; }, "fmoIsik fopTooleping ftoNotExists null"},
      {"date with a name",
       [](auto& f) {
         // Date stays unset, since an undefined end is a null check and needs no date. The name's
         // term still comes before the contract's date condition.
         f.TLDate = qtdLopMaaramata;
         f.Perenimi = QStringLiteral("T");
       },
       "(fmoIsik fopNimi_2 ftoStarting T AND fmoTooleping fopKuni ftoIsNULL null)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh fields for each case, so a value left from the previous one cannot add a term.
    TQuickGrFilterFields fields;
    c.fill(fields);
    EXPECT_EQ(Render(QuickGrFilterExpression(fields)), QString::fromUtf8(c.expected));
  }
}

TEST(QuickGrFilter, ChoicesGatingAndFirstFilledField) {
  // Persons get one choice more than annexes and contracts: the last one, "puudub", looks for
  // people without any contract, which only makes sense when the result is persons.
  EXPECT_EQ(QuickTLDateItems(cid::IBOIsik).size(), 9);
  EXPECT_EQ(QuickTLDateItems(cid::IBOIsik).last(), QStringLiteral("puudub"));
  EXPECT_EQ(QuickTLDateItems(cid::IBOToolepinguLisa).size(), 8);
  EXPECT_EQ(QuickTLDateItems(cid::IBOTooleping).size(), 8);
  // Runs over every choice from 0. The date box is open just for those that compare with a date,
  // qtdKehtib to qtdLopPeale; an undefined end and a missing contract lie beyond that range.
  for (int item = 0; item <= qtdPuudub; ++item)
    EXPECT_EQ(QuickDateEnabled(item), item >= qtdKehtib && item <= qtdLopPeale) << item;

  // The mask sets the lowest 21 bits, so the set starts with columns 0 to 20, and the two erased
  // next are the only ones hidden among them.
  TToolepinguAndmevaljad shown((1U << 21) - 1);
  shown.erase(coltIsikukood);
  shown.erase(coltKoormus);
  EXPECT_FALSE(QuickFieldEnabled(QStringLiteral("EIKood"), shown, false));
  EXPECT_FALSE(QuickFieldEnabled(QStringLiteral("cbKoormus"), shown, false));
  EXPECT_TRUE(QuickFieldEnabled(QStringLiteral("EPNimi"), shown, false));
  // The contract date choice stays enabled even with no column shown, so it does not depend on the
  // user's columns.
  EXPECT_TRUE(QuickFieldEnabled(QStringLiteral("CBTLDate"), TToolepinguAndmevaljad(), false));
  // The plan box follows the last argument: with the same columns it is off for false and on for
  // true.
  EXPECT_FALSE(QuickFieldEnabled(QStringLiteral("CBPlaan"), shown, false));
  EXPECT_TRUE(QuickFieldEnabled(QStringLiteral("CBPlaan"), shown, true));

  TQuickGrFilterFields fields;
  // "$" is the answer when no field is filled, a text that is no control's name.
  EXPECT_EQ(QuickFirstFilledField(fields), QStringLiteral("$"));
  fields.Koormus = 1;
  fields.LepNr = QStringLiteral("L");
  // Load was set first, but the contract number comes earlier in the order of the fields and wins.
  EXPECT_EQ(QuickFirstFilledField(fields), QStringLiteral("ETLNr"));

  // A control name without a term raises an error instead of being skipped, so a new field cannot
  // silently drop out of the search.
  EXPECT_THROW_MSG(QuickGrFilterTerm(QStringLiteral("EAadress"), fields), vix::Exception, "Unimplemented: EAadress");
  // Class numbers outside the supported ones are refused with a message starting the same way; the
  // full text is checked once, for 5.
  for (int id : {0, 4, 24})
    EXPECT_THROW_MSG(CheckQuickSearchClass(id), vix::Exception,
                     vix::test::StartsWith(QStringLiteral("Tundmatu BO class: ")));
  EXPECT_THROW_MSG(CheckQuickSearchClass(5), vix::Exception, "Tundmatu BO class: 5");
}

TEST(FilterParamsLayout, EditorsByKindBelowEachOther) {
  // A date, a position (object), a number of a kind without editor and a text; the names
  // are narrower than the left edge allows for.
  const std::vector<TParamEditorRow> rows{{vix::opf::fvkDate, 30, 22, 16},
                                          {vix::opf::fvkBO, 70, 24, 16},
                                          {vix::opf::fvkOther, 10, 0, 0},
                                          {vix::opf::fvkText, 40, 22, 16}};
  // The left edge is 120 and the width 400. Places has one entry per row, also for a row without
  // an editor, so the indexes below match those of rows.
  const TParamEditorsLayout l = LayoutParamEditors(rows, 120, 400);
  EXPECT_EQ(l.LabelRight, 104);  // left - 16: the widest name is 70
  ASSERT_EQ(l.Places.size(), 4U);
  // The editor column starts 8 to the right of the labels' edge, 104 + 8 = 112, and the first row
  // is 16 from the top. A date editor has a fixed width of 100.
  EXPECT_EQ(l.Places[0].Editor, QRect(112, 16, 100, 22));
  EXPECT_FALSE(l.Places[0].Stretch);
  // Right edge 104 less the name's 30 gives x 74; the editor's bottom 16 + 22 = 38 less the
  // label's 16 gives y 22.
  EXPECT_EQ(l.Places[0].Label, QRect(74, 22, 30, 16));  // right-aligned to x, bottom-aligned
  // The next row starts 8 below the one before: 16 + 22 + 8 = 46. An object editor stretches,
  // leaving 10 free on the right.
  EXPECT_EQ(l.Places[1].Editor, QRect(112, 46, 400 - 10 - 112, 24));
  EXPECT_TRUE(l.Places[1].Stretch);
  EXPECT_FALSE(l.Places[2].HasEditor);
  // The row without an editor takes no height, so this one follows the object row directly: 46 +
  // 24 + 8 = 78.
  EXPECT_EQ(l.Places[3].Editor.top(), 78);
  // The last editor's bottom plus the same gap: 78 + 22 + 8 = 108.
  EXPECT_EQ(l.Height, 108);
  // A name wider than the left edge moves the editor column.
  EXPECT_EQ(LayoutParamEditors({{vix::opf::fvkNumber, 150, 20, 16}}, 0, 400).Places[0].Editor.left(), 158);
}

// -- over the database

QList<int> Ids(const vix::opf::IAnyBOList& list) {
  // Identities are sorted, so the comparisons do not depend on the order in which the database
  // returns rows. A null list gives an empty result.
  QList<int> ids;
  for (int i = 0; list && i < list->GetCount(); ++i)
    ids << std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(list->GetItem(i))->GetID();
  std::sort(ids.begin(), ids.end());
  return ids;
}

class QuickSearchDb : public ::testing::Test {
 protected:
  // Builds the filter, checks its class and runs it. The answer {-1} means that no filter was
  // made, which keeps it apart from an empty list, a filter that found nobody.
  QList<int> Found(int classId, const TQuickGrFilterFields& fields) {
    IBOFilter filter = QuickGrFilter(*s.dm, classId, fields);
    if (!filter) return {-1};
    EXPECT_EQ(filter->BOClassID(), classId);
    EXPECT_EQ(filter->GetID(), 0);  // not saved
    return Ids(filter->Execute());
  }
  test::PersonsSession s;
};

TEST_F(QuickSearchDb, FindsWhatTheFieldsSay) {
  TQuickGrFilterFields f;
  EXPECT_EQ(Found(cid::IBOIsik, f), QList<int>{-1});  // nothing filled: no filter
  f.Perenimi = QStringLiteral("Tam");
  // The text is matched as a start, so it finds both the last name Tamm and the longer Tammik.
  EXPECT_EQ(Found(cid::IBOIsik, f), (QList<int>{test::kMari, test::kJaan}));
  // Contracts valid today: started by today, the end open or not before today.
  TQuickGrFilterFields valid;
  valid.TLDate = qtdKehtib;
  valid.Date = test::kPersonsToday;
  // Contract 911 has no end, and 914 ends on the very day asked for, 45823, which still counts as
  // valid.
  EXPECT_EQ(Found(cid::IBOTooleping, valid), (QList<int>{test::kLepMari, test::kLepAnts}));
  valid.TLDate = qtdEiKehti;
  // The exact opposite of the search before: 912 ended on 44196, before today, and 913 starts on
  // 47484, after it. Together the two searches cover all four contracts.
  EXPECT_EQ(Found(cid::IBOTooleping, valid), (QList<int>{test::kLepJaanVana, test::kLepJaanUus}));
  TQuickGrFilterFields none;
  none.TLDate = qtdPuudub;
  // Person 903 is the only one seeded without a contract.
  EXPECT_EQ(Found(cid::IBOIsik, none), QList<int>{test::kJuta});
  TQuickGrFilterFields subunit;
  // The field holds an object and not its number, so it is read through the same dm that runs the
  // search.
  subunit.Yksus = vix::opf::GetBOOf<TBOAllyksus>(*s.dm, test::kSaal);
  EXPECT_EQ(Found(cid::IBOToolepinguLisa, subunit), (QList<int>{922, 924}));
  subunit.Koormus = 4;  // less than
  subunit.KoormusValue = 1;
  // Both annexes are in the subunit, but the comparison is strict: 922 with load 1 is left out and
  // 924 with 0.5 remains.
  EXPECT_EQ(Found(cid::IBOToolepinguLisa, subunit), QList<int>{924});
  EXPECT_THROW_MSG(QuickGrFilter(*s.dm, 5, f), vix::Exception, "Tundmatu BO class: 5");
}

// -- the person dialog's check on OK

TEST(PersonDuplicates, RefusedOnlyUnderAUniqueConstraint) {
  test::PersonsSession s;
  // A new person, not saved, carrying the personal code of seeded person 901. The refusal has to
  // name the person who already holds that code.
  IBOIsik uus = vix::opf::NewBOOf<TBOIsik>(*s.dm);
  uus->Eesnimi.Set(QStringLiteral("Uus"));
  uus->Isikukood.Set(QStringLiteral("47001010001"));
  EXPECT_EQ(
      PersonDuplicateRefusal(*s.dm, *uus),
      QStringLiteral(
          "Andmeid ei saa salvestada kuna isikukoodiga \"47001010001\" inimene on juba andmebaasis olemas: Mari Tamm"));
  // The person's own code is no duplicate; the code column has no constraint here.
  IBOIsik mari = vix::opf::GetBOOf<TBOIsik>(*s.dm, test::kMari);
  // This code belongs to person 902, so two things are tried at once: the unchanged personal code
  // matches just the person's own record, and a repeated value in the unconstrained code column is
  // let through. The change is not saved, so the seed stays as it was.
  mari->Kood.Set(QStringLiteral("K-2"));
  EXPECT_EQ(PersonDuplicateRefusal(*s.dm, *mari), QString());

  // Without the constraint no search runs: a duplicate passes.
  test::PlainPersonsSession plain;
  IBOIsik other = vix::opf::NewBOOf<TBOIsik>(*plain.dm);
  // The same personal code as in the refused case above; only the missing constraint turns the
  // answer into an empty string.
  other->Isikukood.Set(QStringLiteral("47001010001"));
  EXPECT_EQ(PersonDuplicateRefusal(*plain.dm, *other), QString());
}

TEST(PersonDlgRules, FieldsAndRightsOfTheRole) {
  // Null rights restrict nothing: the personal code is open and editing is allowed.
  EXPECT_TRUE(TPersonDlgRules(nullptr).IKoodEnabled);
  TToolepinguAndmevaljad fields((1U << 21) - 1);
  // Hides just the personal code, so the next checks show that it is closed while the ordinary
  // code field stays open.
  fields.erase(coltIsikukood);
  const TUserRights viewer(false, 0, 0, fields);
  const TPersonDlgRules rules(&viewer);
  EXPECT_FALSE(rules.IKoodEnabled);
  EXPECT_TRUE(rules.KoodEnabled);
  EXPECT_FALSE(rules.CanEdit);
  // With true as first argument the right to edit decides: the viewer is refused although both
  // names are filled, while null rights pass below with every field empty.
  EXPECT_FALSE(rules.AddEnabled(true, QStringLiteral("A"), QStringLiteral("B"), QString()));
  // With false the filled fields decide instead: all three are enough even for the viewer, and one
  // empty name is refused even without restrictions.
  EXPECT_TRUE(rules.AddEnabled(false, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1")));
  EXPECT_TRUE(TPersonDlgRules(nullptr).AddEnabled(true, {}, {}, {}));
  EXPECT_FALSE(TPersonDlgRules(nullptr).AddEnabled(false, QStringLiteral("A"), {}, QStringLiteral("1")));
}

// -- the persons register

class PersonsRegister : public ::testing::Test {
 protected:
  // Makes a search as the register expects it: each call counts as one opening of the dialog,
  // builds the filter from the fields and hands it over, or null when nothing is filled. The
  // returned function keeps this fixture's address, so it must not outlive the test.
  TQuickSearch SearchFor(std::function<void(TQuickGrFilterFields&)> fill) {
    return [this, fill]() -> vix::opf::IFilterPtr {
      ++searches;
      TQuickGrFilterFields f;
      fill(f);
      IBOFilter filter = QuickGrFilter(*s.dm, cid::IBOIsik, f);
      return filter ? filter->CreateFilter() : nullptr;
    };
  }
  test::PersonsSession s;
  test::ScriptedQuestions questions;
  int searches = 0;
};

TEST_F(PersonsRegister, SearchKeepsTheListWhenNobodyIsFound) {
  TPersonsRegister reg(*s.dm, questions);
  EXPECT_THROW_MSG(reg.Search(nullptr), vix::Exception, "Töölepingute kiirotsing ei ole veel programmi lisatud.");
  // A null filter means a cancelled dialog. The register then has no list at all, not an empty
  // one.
  EXPECT_FALSE(reg.Search([] { return vix::opf::IFilterPtr(); }));  // cancelled
  EXPECT_EQ(reg.List(), nullptr);
  EXPECT_TRUE(reg.Search(SearchFor([](auto& f) { f.Perenimi = QStringLiteral("Tamm"); })));
  EXPECT_EQ(Ids(reg.List()), (QList<int>{test::kMari, test::kJaan}));
  // Finding nobody also answers false, but unlike a cancel it shows a message, and the two persons
  // found before stay on the list.
  EXPECT_FALSE(reg.Search(SearchFor([](auto& f) { f.Perenimi = QStringLiteral("Puudub"); })));
  EXPECT_EQ(questions.messages, QStringList{QStringLiteral("Tingimusele vastavad isikud puuduvad.")});
  EXPECT_EQ(Ids(reg.List()), (QList<int>{test::kMari, test::kJaan}));
}

TEST_F(PersonsRegister, AddAppendsAConfirmedPersonOnly) {
  TPersonsRegister reg(*s.dm, questions);
  // An empty editor function is an error, kept apart from an editor that was opened and cancelled.
  EXPECT_THROW_MSG(reg.Add(nullptr), vix::Exception, "Puudub editori class [TFDlgIsikuteRegisterWnd]");
  EXPECT_EQ(reg.Add([](const vix::opf::IBaseBO&) { return false; }), nullptr);
  // A cancelled first person does not even create the list; the confirmed one below does, and Add
  // returns the very object it put there.
  EXPECT_EQ(reg.List(), nullptr);
  const vix::opf::IBaseBO added = reg.Add([](const vix::opf::IBaseBO&) { return true; });
  ASSERT_NE(reg.List(), nullptr);
  ASSERT_EQ(reg.List()->GetCount(), 1);
  EXPECT_EQ(reg.List()->GetItem(0), added);
}

TEST_F(PersonsRegister, DeleteAsksAndKeepsTheRowWhenTheDatabaseRefuses) {
  TPersonsRegister reg(*s.dm, questions);
  ASSERT_TRUE(reg.Search(SearchFor([](auto& f) { f.Perenimi = QStringLiteral("Kask"); })));
  const vix::opf::IBaseBO juta = reg.List()->GetItem(0);
  // The scripted answer is still its default, a no: the question is asked and nothing is deleted.
  EXPECT_FALSE(reg.Delete(juta, QStringLiteral("Juta Kask")));
  EXPECT_EQ(questions.confirms, QStringList{QStringLiteral("Kas tõesti soovid isikut \"Juta Kask\" kustutada?")});
  // A refusing database (a trigger here) leaves the person on the list.
  test::PersonsDb().execute(QStringLiteral(
      "CREATE TRIGGER TEST_KeepJuta FOR TAB_Isik BEFORE DELETE AS BEGIN IF (OLD.UID = 903) THEN EXCEPTION "
      "EXP_INVALID; END"));
  questions.answer = true;
  // The error reaches the caller, and the row may leave the list only after the database has
  // accepted the delete. In the other order the list would lose a person who still exists.
  EXPECT_ANY_THROW(reg.Delete(juta, QStringLiteral("Juta Kask")));
  EXPECT_EQ(Ids(reg.List()), QList<int>{test::kJuta});
  // Dropped before the next try, which then succeeds with the same object: the refused attempt
  // must leave it fit to be deleted again.
  test::PersonsDb().execute(QStringLiteral("DROP TRIGGER TEST_KeepJuta"));
  EXPECT_TRUE(reg.Delete(juta, QStringLiteral("Juta Kask")));
  EXPECT_EQ(Ids(reg.List()), QList<int>{});
  // Counted with plain SQL, so the delete is proven in the database and not just on the list.
  EXPECT_EQ(test::PersonsDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE UID = 903")), 0);
  // The database is shared with the other tests, several of which rely on this person, so the row
  // is put back exactly as seeded.
  test::PersonsDb().execute(QStringLiteral(
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (903, 'Juta', 'Kask', '49001010003', "
      "'K-3')"));
}

// "Värskenda nimekirja" without a window, while another user (SQL here) adds a row the list's
// search finds and deletes rows: the list read again holds what the search finds now (the
// persons register runs its search again, not its dialog), and the current row, found by its
// record (TKeptRowFinder), stays on it; when its record is gone, the row below it follows.
TEST_F(PersonsRegister, ReloadRunsTheSearchAgainAndTheCurrentRowKeepsItsRecord) {
  // One register to be reloaded. open prepares its list and returns a function; each call of that
  // function gives the list as it then stands, so the steps below are the same for both registers.
  struct Case {
    const char* list;
    const char* insert;  // the other user's row: %1 its identity, %2 its name
    const char* table;
    int firstId;                                                  // the rows get firstId .. firstId + 4
    std::function<std::function<vix::opf::IAnyBOList()>()> open;  // the list shown; answers its reload
  };
  const Case cases[] = {
      {"the persons register after a search",
       "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (%1, 'Kontor', '%2', '5%1', 'Z%1')",
       "TAB_Isik", 961,
       [&] {
         // Shared ownership keeps the register alive inside the returned function after open has
         // ended.
         auto reg = std::make_shared<TPersonsRegister>(*s.dm, questions);
         EXPECT_TRUE(reg->Search(SearchFor([](auto& f) { f.Perenimi = QStringLiteral("Zeta"); })));
         // first belongs to the closure and lasts between calls, hence mutable: the first call
         // gives the list just searched, later ones reload it. The search count must stay at 1
         // throughout, since a reload reuses the filter and does not ask again.
         return std::function<vix::opf::IAnyBOList()>([this, reg, first = true]() mutable {
           if (!first) reg->Reload();
           first = false;
           EXPECT_EQ(searches, 1) << "the search's dialog asked once";
           return reg->List();
         });
       }},
      {"the positions register", "INSERT INTO TAB_Amet (UID, Name) VALUES (%1, '%2')", "TAB_Amet", 861,
       [&] {
         return std::function<vix::opf::IAnyBOList()>([this] {
           // This list holds every position, the seeded one included, so the checks below pick out
           // the case's own rows by number.
           vix::opf::IAnyBOList list = RegisterListOfClass(*s.dm, cid::IBOAmet, 0);
           vix::opf::ReloadBOs(*s.dm, list);
           return list;
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // The counter belongs to the fixture and would otherwise carry over from the case before.
    searches = 0;
    const auto add = [&](int n) {
      // The first arg fills every %1 at once: for n = 0 the person gets UID 961, personal code
      // 5961 and code Z961, and the next arg gives the name "Zeta A". Rising letters make name
      // order agree with number order.
      test::PersonsDb().execute(
          QString::fromUtf8(c.insert).arg(c.firstId + n).arg(QStringLiteral("Zeta ") + QChar(u'A' + n)));
    };
    const auto remove = [&](int n) {
      test::PersonsDb().execute(
          QStringLiteral("DELETE FROM %1 WHERE UID = %2").arg(QLatin1String(c.table)).arg(c.firstId + n));
    };
    // Turns an identity into the row's number: 863 becomes 2 with a first identity of 861, while
    // the seeded position 950 becomes 89 and falls outside 0..4.
    const auto numberOf = [&](const vix::opf::IBaseBO& bo) { return vix::opf::IdOf(bo) - c.firstId; };
    // The case's rows in the list's order (by their number 0..4).
    const auto rowsOf = [&](const vix::opf::IAnyBOList& list) {
      QList<int> rows;
      for (int i = 0; list && i < list->GetCount(); ++i)
        if (const int n = numberOf(list->GetItem(i)); n >= 0 && n <= 4) rows << n;
      return rows;
    };
    // The row of `n` kept (with its neighbours in `list`) and looked for in `reloaded`.
    const auto keptIn = [&](const vix::opf::IAnyBOList& list, int n, const vix::opf::IAnyBOList& reloaded) {
      // Remembers the current row and its neighbours as they stood in the old list, which is all
      // the finder gets to know about it.
      TKeptRow kept;
      for (int i = 0; i < list->GetCount(); ++i)
        if (numberOf(list->GetItem(i)) == n) {
          kept.Current = list->GetItem(i);
          if (i + 1 < list->GetCount()) kept.Next = list->GetItem(i + 1);
          if (i > 0) kept.Previous = list->GetItem(i - 1);
        }
      TKeptRowFinder finder(kept);
      int found = -1;
      // Rows are offered in order until the finder is done, and a later accepted row replaces an
      // earlier one. So a neighbour met first can still give way to a better match further down.
      for (int i = 0; i < reloaded->GetCount() && !finder.Done(); ++i)
        if (finder.Offer(reloaded->GetItem(i))) found = i;
      return found < 0 ? -1 : numberOf(reloaded->GetItem(found));
    };
    // Only four of the five rows exist at first; the fifth is kept for the other user's insert.
    for (int n = 0; n < 4; ++n) add(n);
    const auto reload = c.open();
    const vix::opf::IAnyBOList shown = reload();
    ASSERT_EQ(rowsOf(shown), (QList<int>{0, 1, 2, 3}));

    add(4);
    remove(0);  // above the current row, the third
    const vix::opf::IAnyBOList first = reload();
    EXPECT_EQ(rowsOf(first), (QList<int>{1, 2, 3, 4}));
    // The record moved from index 2 to index 1 when the row above it went, so keeping the index
    // would have landed on row 3.
    EXPECT_EQ(keptIn(shown, 2, first), 2);

    remove(2);  // the current record itself
    const vix::opf::IAnyBOList second = reload();
    EXPECT_EQ(rowsOf(second), (QList<int>{1, 3, 4}));
    // With row 2 gone its neighbours are 1 and 3. Row 1 is offered first, yet the finder settles
    // on 3, the one below.
    EXPECT_EQ(keptIn(first, 2, second), 3);
    // Rows 0 and 2 are already deleted; removing the rest returns the shared table to its seed
    // before the next case or test.
    for (const int n : {1, 3, 4}) remove(n);
  }
}

}  // namespace
}  // namespace qor
