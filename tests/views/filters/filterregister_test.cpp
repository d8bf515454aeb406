// The register of filters and static lists without its window: which categories and filters
// show, the search in both modes, and the commands through stubbed dialogs, over a real
// database.
#include "views/filters/filterregister.h"

#include <gtest/gtest.h>

#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/filtertlepnode.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/filternode.h"
#include "support/expect_throw.h"
#include "support/scriptedquestions.h"
#include "views/filters/personsfixture.h"

namespace qor {
namespace {

using namespace vix::opf;

// Builds one condition, person code equal to the given text, as a filter's whole expression. The
// assertions below look at names, rows and saving, so it only has to be a well-formed expression.
IFilterNodePtr Term(const char* code) {
  return std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QString::fromUtf8(code)), ftoEq, fopKood);
}

// Holds one session per test on the shared persons database. Categories and filters saved here
// stay behind, so Register passes the model just the categories of its own test and the rows of
// other tests stay out.
struct RegisterDb {
  test::PersonsSession s;
  static inline int serial = 0;  // names are unique across the tests sharing the database

  IBOFilterCategory Category(const QString& name) {
    auto c = NewBOOf<TBOFilterCategory>(*s.dm);
    // The serial makes "Alpha" into, say, "Alpha7". Shown cuts the name back to five characters,
    // so a category made here needs a name of exactly five letters.
    c->Name.Set(name + QString::number(++serial));
    c->Save();
    return c;
  }
  // A saved dynamic filter of persons, or a static list holding Mari.
  IBOFilter Saved(const IBOFilterCategory& category, const QString& name, bool list) {
    auto f = NewBOOf<TBOFilter>(*s.dm);
    f->Category.Set(category);
    f->Name.Set(name);
    // The same class number is used for the person list below. The class of a static list and the
    // class of the objects put in it have to agree.
    f->BOClassID.Set(1);
    f->IsStaticList.Set(list);
    if (list) {
      IAnyBOList persons = s.dm->CreateListFor(BOClassGUID(1));
      persons->AddBO(GetBOOf<TBOIsik>(*s.dm, test::kMari));
      f->AddItems(persons, vix::NoDate, vix::NoDate);
    } else {
      f->SetFilterExpression(Term("K-1"));
    }
    f->Save();
    return f;
  }
  IBOFilter Filter(const IBOFilterCategory& category, const QString& name) { return Saved(category, name, false); }
  IBOFilter List(const IBOFilterCategory& category, const QString& name) { return Saved(category, name, true); }
  TFilterRegisterModel Register(std::vector<IBOFilterCategory> categories, bool lists) {
    // The model gets the session's own user, the one who also saves the filters, so it acts as
    // their owner. A test needing another user builds the model itself.
    TFilterRegisterModel m(std::move(categories), lists, s.dm->CurrentUser());
    m.Reload();
    return m;
  }
};

// Flattens the rows to text: a category, with "+" when it is open, then its filters indented by
// two spaces. Filters of a closed category are listed too, so the result tells what passes the
// kind and the search, not what a tree would have unfolded.
QStringList Shown(const TFilterRegisterModel& m) {
  QStringList out;
  for (const TFilterRegisterRow& row : m.Rows()) {
    if (!row.Visible) continue;
    out << row.Category->Name().left(5) + (row.Expanded ? QStringLiteral("+") : QString());
    // FilterVisible runs parallel to Filters, index by index; a search hides a filter there
    // without taking it out of the row.
    for (std::size_t i = 0; i < row.Filters.size(); ++i)
      if (row.FilterVisible[i]) out << QStringLiteral("  ") + row.Filters[i]->Name();
  }
  return out;
}

TEST(FilterRegister, KindDecidesRowsAndASingleCategoryOpens) {
  RegisterDb db;
  const auto lists = db.Category(QStringLiteral("Lists"));
  const auto mixed = db.Category(QStringLiteral("Mixed"));
  db.List(lists, QStringLiteral("Nimekiri A"));
  db.Filter(mixed, QStringLiteral("Filter B"));
  db.List(mixed, QStringLiteral("Nimekiri C"));

  // Filters: the category holding only lists is absent; one category shown opens.
  const TFilterRegisterModel filters = db.Register({lists, mixed}, false);
  EXPECT_EQ(Shown(filters), (QStringList{"Mixed+", "  Filter B"}));
  // Lists: both categories, neither opened.
  const TFilterRegisterModel staticLists = db.Register({lists, mixed}, true);
  EXPECT_EQ(Shown(staticLists), (QStringList{"Lists", "  Nimekiri A", "Mixed", "  Nimekiri C"}));
}

TEST(FilterRegister, SearchByStartAndContaining) {
  RegisterDb db;
  const auto a = db.Category(QStringLiteral("Alpha"));
  const auto b = db.Category(QStringLiteral("Beeta"));
  db.Filter(a, QStringLiteral("Kokad"));
  db.Filter(a, QStringLiteral("Öövahetus"));
  db.Filter(b, QStringLiteral("Köögi kokad"));
  db.Filter(b, QStringLiteral("Saal"));
  // A null focused means that nothing may be focused: fromUtf8 turns it into an empty string,
  // equal to the one used when Focused is null.
  struct Case {
    int mode;
    const char* text;
    QStringList shown;
    const char* focused;
  } cases[] = {
      {0, "kok", {"Alpha+", "  Kokad"}, "Kokad"},
      {2, "KÖÖ", {"Beeta+", "  Köögi kokad"}, "Köögi kokad"},  // by start, case folded
      {1, "kad", {"Alpha+", "  Kokad", "Beeta+", "  Köögi kokad"}, "Kokad"},
      {3, "öövah", {"Alpha+", "  Öövahetus"}, "Öövahetus"},
      {0, "kad", {}, nullptr},  // "kad" is no name's start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh model for each case, so categories opened or a focus set by the previous search
    // cannot help the next one pass.
    TFilterRegisterModel m = db.Register({a, b}, false);
    m.Search(c.mode, QString::fromUtf8(c.text));
    EXPECT_EQ(Shown(m), c.shown);
    EXPECT_EQ(m.Focused ? m.Focused->Name() : QString(), QString::fromUtf8(c.focused));
    m.ClearSearch();
    // Two categories and four filters make six lines. Only the count is compared, so which
    // categories stay open after clearing is left free.
    EXPECT_EQ(Shown(m).size(), 6);  // every category and filter again
  }
}

TEST(FilterRegister, NewFilterIsSavedAtOnceAndFocused) {
  RegisterDb db;
  const auto a = db.Category(QStringLiteral("Alpha"));
  const auto b = db.Category(QStringLiteral("Beeta"));
  db.Filter(a, QStringLiteral("Kokad"));
  TFilterRegisterModel m = db.Register({a, b}, false);
  EXPECT_TRUE(m.CanAdd());

  m.NewFilter = [] { return nullptr; };  // cancelled
  EXPECT_FALSE(m.Add());
  // The second category has no filter yet and so no row, which leaves the first as the single
  // category shown, and therefore open.
  EXPECT_EQ(Shown(m), (QStringList{"Alpha+", "  Kokad"}));

  // Stands for a dialog closed with OK: it fills in a new filter and hands it back unsaved, in the
  // second category rather than the one now open.
  m.NewFilter = [&] {
    auto f = NewBOOf<TBOFilter>(*db.s.dm);
    f->Category.Set(b);
    f->Name.Set(QStringLiteral("Uus"));
    f->BOClassID.Set(3);
    f->SetFilterExpression(Term("K-2"));
    return f;
  };
  ASSERT_TRUE(m.Add());
  ASSERT_TRUE(m.Focused);  // the tree is built again: only the focused filter's category opens
  // The stub did not save, so a positive identity shows that Add did.
  EXPECT_GT(m.Focused->GetID(), 0);
  EXPECT_EQ(m.Focused->Name(), QStringLiteral("Uus"));
  EXPECT_EQ(m.FocusedCategory, b);
  EXPECT_EQ(Shown(m), (QStringList{"Alpha", "  Kokad", "Beeta+", "  Uus"}));

  // The static-list dialog is another's: until it is wired its commands say so.
  TFilterRegisterModel lists = db.Register({a, b}, true);
  EXPECT_THROW_MSG(lists.Add(), vix::Exception, "Lisa uus: waits on the static list dialog");
}

TEST(FilterRegister, CancelledListIsReadAgainAndAnOkKeepsTheFocus) {
  RegisterDb db;
  const auto a = db.Category(QStringLiteral("Alpha"));
  const IBOFilter list = db.List(a, QStringLiteral("Nimekiri"));
  TFilterRegisterModel m = db.Register({a}, true);
  // The focus is set with the object held in the model's own rows, as a click in the tree would
  // do.
  m.Focus(m.Rows()[0].Filters[0]);
  EXPECT_THROW_MSG(m.Edit(), vix::Exception, "Muuda: waits on the static list dialog");

  int opened = 0;
  // The callback gets the register's own object and not a copy, so a cancelled edit has already
  // changed it and has to be undone by the model.
  m.EditStaticList = [&](const IBOFilter& f) {
    ++opened;
    f->Name.Set(QStringLiteral("Muudetud"));  // the dialog's edit, then Cancel
    return false;
  };
  EXPECT_FALSE(m.Edit());
  EXPECT_EQ(opened, 1);
  // The old name is back and the object no longer counts as changed, so a later save cannot write
  // the cancelled edit.
  EXPECT_EQ(m.Focused->Name(), QStringLiteral("Nimekiri"));
  EXPECT_NE(m.Focused->GetState(), boChanged);

  m.EditStaticList = [&](const IBOFilter& f) {
    f->Name.Set(QStringLiteral("Salvestatud"));
    f->Save();  // the dialog saves on OK
    return true;
  };
  EXPECT_TRUE(m.Edit());
  ASSERT_TRUE(m.Focused);
  // Compared by identity, since reading the list again may give another object for the same
  // record.
  EXPECT_EQ(m.Focused->GetID(), list->GetID());
  EXPECT_EQ(Shown(m), (QStringList{"Alpha+", "  Salvestatud"}));
}

TEST(FilterRegister, OwnFilterIsSavedAndDeletedAnotherUsersOpensReadOnly) {
  RegisterDb db;
  const auto a = db.Category(QStringLiteral("Alpha"));
  db.Filter(a, QStringLiteral("Kokad"));
  test::ScriptedQuestions questions;

  // The owner: saved on OK, deleted after the question.
  {
    TFilterRegisterModel m = db.Register({a}, false);
    m.Focus(m.Rows()[0].Filters[0]);
    EXPECT_TRUE(m.CanDelete());
    // Starts at the opposite of the expected value, so the check also fails when the callback is
    // not run at all.
    bool readOnly = true;
    m.EditFilter = [&](const IBOFilter& f, bool ro) {
      readOnly = ro;
      f->Name.Set(QStringLiteral("Kokad 2"));
      return true;
    };
    EXPECT_TRUE(m.Edit());
    EXPECT_FALSE(readOnly);
    EXPECT_NE(m.Focused->GetState(), boChanged);
    // A second session reads the filter through its own dm, so the new name must come from the
    // database and not from the object edited above.
    test::PersonsSession other;
    EXPECT_EQ(GetBOOf<TBOFilter>(*other.dm, m.Focused->GetID())->Name(), QStringLiteral("Kokad 2"));
  }
  // Another user (not the administrator): read-only, nothing saved, no delete.
  auto mari = NewBOOf<TBOSysUser>(*db.s.dm);
  // This user is not saved; it serves only as someone other than the filter's owner.
  mari->UserName.Set(QStringLiteral("mari"));
  TFilterRegisterModel m({a}, false, mari);
  m.Reload();
  m.Focus(m.Rows()[0].Filters[0]);
  EXPECT_TRUE(m.CanEdit());
  EXPECT_FALSE(m.CanDelete());
  bool readOnly = false;
  m.EditFilter = [&](const IBOFilter&, bool ro) {
    readOnly = ro;
    return true;
  };
  // The stub answers true, yet Edit reports false: a read-only dialog has nothing to save,
  // whatever it returns.
  EXPECT_FALSE(m.Edit());
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(m.Delete(questions));
  // Delete turned the user away before asking anything, so the question list is still empty when
  // the owner's turn comes.
  EXPECT_TRUE(questions.confirms.isEmpty());

  // The owner again: the question, then the delete.
  TFilterRegisterModel own = db.Register({a}, false);
  own.Focus(own.Rows()[0].Filters[0]);
  questions.answer = true;
  EXPECT_TRUE(own.Delete(questions));
  // value(0) gives an empty string when nothing was asked, so a missing question fails the
  // comparison instead of stopping the run. The name in it is the one saved by the earlier edit.
  EXPECT_EQ(questions.confirms.value(0), QStringLiteral("Kas tõesti soovid kirjet \"Kokad 2\" kustutada?"));
  // The deleted filter was the category's last, so the category row goes with it.
  EXPECT_TRUE(Shown(own).isEmpty());
  EXPECT_FALSE(own.Focused);
}

}  // namespace
}  // namespace qor
