// The filter condition dialog "Tingimus", the list composer "Koosta nimekiri", the compound
// condition "Komplekstingimus" and the user filter "Kautaja filter" as a user drives them over
// a real embedded database: combo items chosen, texts typed, objects picked; the pictures of
// scripts/screenshot-dialogs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "lib/setup.h"
#include "lib/varvalue.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/filternode.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/filters/dlgbuildfilter.h"
#include "shell/filters/dlgfiltritingimus.h"
#include "shell/keyfields.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgcomposelist.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/shellfixture.h"
#include "support/expect_throw.h"
#include "views/filters/personsfixture.h"

namespace qor {
namespace {

using namespace vix::opf;

// Fixture for the dialog tests. A handler for a modal dialog is registered with OnModal before the
// call that opens it, and it has run by the time that call returns, so tests read its results
// straight afterwards. Nested dialogs follow the same rule: their handlers are registered inside
// the outer handler.
class FilterDialogs : public test::WindowTest {
 protected:
  // The base set-up runs first, then the session, the fixed day and the picker are put in place.
  // With today pinned to kPersonsToday, results do not depend on the day the tests run.
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = session.dm;
    context.Today = [] { return vix::TIntDate{test::kPersonsToday}; };
    userSession.SetupStoreProvider = [this] { return store; };
    context.PickBOFromList = PickBOFromListDlg;
  }
  // An error message collected during a test fails it here, even if its own checks passed. The
  // messages are read before the base class tears down.
  void TearDown() override {
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
    WindowTest::TearDown();
  }
  // The set is a bit mask indexed by ordinal: 0x1FE has bits 1 to 8 set and bit 0 clear, which
  // gives the eight objects listed in the first test.
  static void AllObjects(TFilterMainObjects& objects) { objects = 0x1FE; }
  static void AllProps(TFilterMainObject mo, TFilterObjProperties& props) { props = FilterMainObjectProperties(mo); }
  static QStringList Items(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
  }
  // Looks the item up by its data, the fmo, fop or fto ordinal, because its position depends on
  // what the combo offers at the moment. A missing item gives -1 and fails the test, but the
  // assertion leaves only this helper and the caller goes on.
  static void Pick(QComboBox* combo, int ordinal) {
    const int index = combo->findData(ordinal);
    ASSERT_GE(index, 0) << ordinal;
    combo->setCurrentIndex(index);
  }
  // Chooses main object, property and operator and types `text` into the value editor.
  static void Fill(TFDlgFiltriTingimusWnd& d, int mo, int prop, int op, const char* text = nullptr) {
    // The order matters: the properties depend on the object, the operators on both, and the value
    // editor on the operator too. FValue1 is therefore read only after the last choice. It is null
    // for operators such as ftoIsNULL, so text may be passed only where there is an editor.
    Pick(d.CBObject, mo);
    Pick(d.CBProperty, prop);
    Pick(d.CBOperator, op);
    if (text) QTest::keyClicks(d.FValue1, QString::fromUtf8(text));
  }
  // This opens nothing: it registers the answer for the next picker, so it must come before the
  // click that opens it. The object is captured by value because the handler runs after this
  // function has returned.
  static void ChooseInNextPicker(const IBaseBO& bo) {
    OnModal<TFDlgSelectBOWnd>({[bo](TFDlgSelectBOWnd& p) {
      p.FocusListBO(bo);
      // OK is brought up to date for the focused object first, since a disabled action ignores
      // trigger().
      p.UpdateOK();
      p.ActOK->trigger();
      // If OK did not close the picker, it is rejected here; otherwise its modal loop would go on
      // and the test would hang instead of failing.
      if (p.isVisible()) p.reject();
    }});
  }
  // Both events are set before show(), because the dialog asks for its objects while it
  // initializes, and that ends some time after show() returns. Without them the object combo stays
  // empty.
  void Open(TFDlgFiltriTingimusWnd& d) {
    d.FOnGetMainObj = AllObjects;
    d.FOnGetObjProps = AllProps;
    d.show();
    ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
  }
  // Lists the rows depth first, a parent before its children. Any row with a parent gets two
  // blanks, whatever its depth, so the second and third levels look alike.
  static QStringList Rows(const QTreeWidget* tree) {
    QStringList rows;
    // The iterator takes a non-const tree only; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
      rows << QString((*it)->parent() ? 2 : 0, u' ') + (*it)->text(0);
    return rows;
  }
  template <class C>
  std::shared_ptr<C> BO(int id) {
    return GetBOOf<C>(*session.dm, id);
  }

  test::PersonsSession session;
  std::shared_ptr<vix::lib::TSetupStore> store = std::make_shared<vix::lib::TSetupStore>();
};

// The order of the tests matters: qobject_cast also succeeds for a base class, so QLineEdit comes
// after the more special edits, or one derived from it would be reported as "text". The two spin
// boxes do not derive from each other and may stand in either order.
const char* EditorKind(const QWidget* w) {
  if (!w) return "none";
  if (qobject_cast<const TBOButtonEdit*>(w)) return "reference";
  if (qobject_cast<const TDateEdit*>(w)) return "date";
  if (qobject_cast<const QLineEdit*>(w)) return "text";
  if (qobject_cast<const QComboBox*>(w)) return "combo";
  if (qobject_cast<const QDoubleSpinBox*>(w)) return "fraction";
  if (qobject_cast<const QSpinBox*>(w)) return "spin";
  return "other";
}

// One dialog serves all rows, so each row also checks that the editor of the row before is
// replaced. The two fopKuni rows differ in the operator alone: ftoLT makes a date edit and
// ftoIsNULL must take it away.
TEST_F(FilterDialogs, ConditionCascadeOffersOperatorsAndMakesTheEditorUnderTheOperator) {
  struct Case {
    int mo, prop, op;
    // The count belongs to the object and property together, not to the operator: fopAllyksus has
    // 6 operators for fmoLepLisa and 8 for fmoGrToo.
    int operatorCount;
    const char* editor;
  };
  const Case cases[] = {
      {fmoLepLisa, fopAllyksus, ftoContaining, 6, "reference"},
      {fmoGrToo, fopAllyksus, ftoLike, 8, "none"},  // "on sama mis töölepingulisas"
      {fmoLepLisa, fopKuni, ftoLT, 8, "date"},
      {fmoLepLisa, fopKuni, ftoIsNULL, 8, "none"},  // "on määramata" removes the date edit
      {fmoGrVahetus, fopAlates, ftoEq, 2, "combo"},
      {fmoIsik, fopNimi_1, ftoStarting, 10, "text"},
      {fmoLepLisa, fopKoormus, ftoGT, 6, "fraction"},
      {fmoLepLisa, fopYleHPerLen, ftoEq, 6, "spin"},
      {fmoLepLisa, fopNormPH, ftoEq, 6, "text"},
      {fmoTooleping, fopPlaan, ftoNotNULL, 4, "none"},
      {fmoGrToo, fopTooliigiKlass, ftoEq, 2, "combo"},
      {fmoPaev, fopCalc, ftoGT, 6, "text"},
  };
  TFDlgFiltriTingimusWnd d(true);
  Open(d);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Tingimus"));
  EXPECT_EQ(Items(d.CBObject), (QStringList{"Isiku", "Töölepingu", "Lepingulisa", "Graafiku elemendi", "Vahetuse",
                                            "Tegevuse", "Lisatasu", "Päeva"}));
  for (const Case& c : cases) {
    SCOPED_TRACE((FilterObjPropertyName(c.prop) + u' ' + FilterTermOperatorName(c.op)).toStdString());
    Fill(d, c.mo, c.prop, c.op);
    EXPECT_EQ(d.CBOperator->count(), c.operatorCount);
    EXPECT_STREQ(EditorKind(d.FValue1), c.editor);
    EXPECT_EQ(d.pnlPar1->isVisible(), c.prop == fopCalc);
    if (!d.FValue1) continue;
    // A newly made editor gets its place when the layout runs, normally on a later event.
    // Activating the layout now keeps the checks below from reading old geometry.
    d.PnlClient->layout()->activate();
    // QRect::bottom() is the last row inside the rectangle, hence the 1 before the gap of 8. A
    // combo at y 40 with height 24 has its bottom at 63, so the editor starts at 72.
    EXPECT_EQ(d.FValue1->y(), d.CBOperator->geometry().bottom() + 1 + 8);
    EXPECT_EQ(d.FValue1->x(), d.CBOperator->x());
    if (c.prop == fopKuni || c.prop == fopKoormus) {
      EXPECT_EQ(d.FValue1->width(), 100);
    } else if (qobject_cast<QLineEdit*>(d.FValue1)) {
      EXPECT_EQ(d.FValue1->width(), d.CBOperator->width());
    }
  }
  Pick(d.CBObject, fmoGrToo);
  Pick(d.CBProperty, fopAllyksus);
  // mid(4) skips the first four operators; the four compared here make up the 8 counted in the
  // table.
  EXPECT_EQ(Items(d.CBOperator).mid(4),
            (QStringList{"kuulub struktuuri", "ei kuulu struktuuri", "on sama mis töölepingulisas",
                         "ei ole sama mis töölepingulisas"}));
  Fill(d, fmoTooleping, fopAlates, ftoGTEq);
  // The kind of editor depends on the object as well: fopAlates gave a combo for fmoGrVahetus but
  // gives a date edit for fmoTooleping. The cast is unchecked, so it fits this choice only.
  static_cast<TDateEdit*>(d.FValue1)->SetDate(test::kPersonsToday);
  // The blanks around the name are deliberate: the term must return it trimmed, as "Alates".
  d.EName->setText(QStringLiteral("  Alates  "));
  Shot(d, "tingimus");
  ASSERT_TRUE(d.ActOK->isEnabled());
  const ITootajaFilterTermPtr term = d.GetFilterTerm();
  EXPECT_EQ(term->GetMainObject(), fmoTooleping);
  EXPECT_EQ(term->GetProp(), fopAlates);
  EXPECT_EQ(term->GetOperator(), ftoGTEq);
  EXPECT_EQ(std::dynamic_pointer_cast<IFilterTerm>(term)->GetValue().ToInt64(), test::kPersonsToday);
  EXPECT_EQ(std::dynamic_pointer_cast<IFilterTerm>(term)->GetParamName(), QStringLiteral("Alates"));
}

// A condition's value by keyboard: a reference value opens its picker by Space and by a
// letter (the picker's search text), a date its calendar by Alt+Down and F4.
TEST_F(FilterDialogs, ConditionValuesOpenByKeys) {
  const struct {
    int mo, prop, op;
    const char* field;
  } cases[] = {
      {fmoLepLisa, fopAllyksus, ftoContaining, "reference"},
      {fmoLepLisa, fopAmet, ftoEq, "reference"},
      {fmoLepLisa, fopKuni, ftoLT, "date"},
  };
  TFDlgFiltriTingimusWnd d(true);
  Open(d);
  for (const auto& c : cases) {
    SCOPED_TRACE((FilterObjPropertyName(c.prop) + u' ' + FilterTermOperatorName(c.op)).toStdString());
    Fill(d, c.mo, c.prop, c.op);
    ASSERT_STREQ(EditorKind(d.FValue1), c.field);
    test::TKeyFieldProbe probe(context, *questions);
    const QStringList failures = probe.Probe(d);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // An empty list of failures would also come from a probe that found no field, so the count
    // proves that the value edit was tried. The probe is made anew for each row to keep the count
    // at 1.
    EXPECT_EQ(probe.Fields.size(), 1);
  }
}

TEST_F(FilterDialogs, OKWaitsForAPropertyAndTheValueAndANameIsAskedOnlyWhenAllowed) {
  TFDlgFiltriTingimusWnd named(true);
  Open(named);
  TFDlgFiltriTingimusWnd plain(false);
  Open(plain);
  EXPECT_TRUE(named.PnlName->isVisible());
  EXPECT_FALSE(plain.PnlName->isVisible());
  // The hidden name panel must also give up its space in the layout.
  EXPECT_LT(plain.minimumSizeHint().height(), named.minimumSizeHint().height());

  EXPECT_FALSE(named.BtnOK->isEnabled());
  Pick(named.CBObject, fmoIsik);
  EXPECT_FALSE(named.BtnOK->isEnabled());
  EXPECT_THROW_MSG(named.GetFilterValue(), vix::Exception, "GetFilterValue(fopUnknown) not implemented");
  Fill(named, fmoIsik, fopNimi_1, ftoEq);
  EXPECT_FALSE(named.BtnOK->isEnabled());
  QTest::mouseClick(named.BtnOK, Qt::LeftButton);
  EXPECT_TRUE(named.isVisible());  // a disabled OK closes nothing
  QTest::keyClicks(named.FValue1, QStringLiteral("Mari"));
  EXPECT_TRUE(named.BtnOK->isEnabled());
  EXPECT_EQ(named.GetFilterValue().ToString(), QStringLiteral("Mari"));
  // A name is plain text with no class of objects behind it, so asking to pick a reference for it
  // throws.
  EXPECT_THROW_MSG(named.ChooseReferenceValue({}), vix::Exception, "Puudub BO class: fopNimi_1");

  // A caller offering persons with "isik" only: choosing the object chooses the property.
  TFDlgFiltriTingimusWnd only(false);
  only.FOnGetMainObj = [](TFilterMainObjects& o) { o = 1u << fmoIsik; };
  only.FOnGetObjProps = [](TFilterMainObject, TFilterObjProperties& p) { p = 1u << fopIsik; };
  only.show();
  ASSERT_TRUE(SpinUntil([&] { return only.IsInitialized(); }));
  // A single object is not chosen in advance: the property list stays empty until the object is
  // picked, and then its one property is chosen at once.
  EXPECT_EQ(only.CBProperty->count(), 0);
  only.CBObject->setCurrentIndex(0);
  EXPECT_EQ(only.CBProperty->currentText(), QStringLiteral("isik"));
  EXPECT_EQ(Items(only.CBOperator), (QStringList{"on", "ei ole"}));

  // No events: nothing to choose.
  TFDlgFiltriTingimusWnd none(false);
  none.show();
  ASSERT_TRUE(SpinUntil([&] { return none.IsInitialized(); }));
  EXPECT_EQ(none.CBObject->count(), 0);
}

TEST_F(FilterDialogs, SumOfAPercentageAsksItsBaseVariable) {
  auto hours = BO<TBOCalcVar>(1);
  auto overtime = BO<TBOCalcVar>(4);
  TFDlgFiltriTingimusWnd d(false);
  Open(d);
  Fill(d, fmoPaev, fopCalc, ftoGT);
  ASSERT_TRUE(d.bePar1->isVisible());
  ChooseInNextPicker(hours);
  d.bePar1->Button(0)->trigger();
  EXPECT_EQ(d.bePar1->text(), QStringLiteral("Töötunnid"));
  // The percent sign makes the second edit appear during typing. OK then waits for the base
  // variable, although the first variable and the number are already given.
  QTest::keyClicks(d.FValue1, QStringLiteral("50%"));
  ASSERT_NE(d.FValue2, nullptr);
  EXPECT_FALSE(d.BtnOK->isEnabled());
  ChooseInNextPicker(overtime);
  d.FValue2->Button(0)->trigger();
  EXPECT_TRUE(d.BtnOK->isEnabled());
  Shot(d, "tingimus-summa");
  TVariant v = d.GetFilterValue();
  ASSERT_TRUE(v.IsArray());
  ASSERT_EQ(v.Items().size(), 4u);
  // The first item tells the kind of value: 1 for a percentage, 2 for a time. The value, the
  // summed variable and, for a percentage, the base variable follow. Currency keeps four decimals
  // in its raw number, so 50 is 500000.
  EXPECT_EQ(v.Items()[0].ToInt64(), 1);
  EXPECT_EQ(v.Items()[1].VarType(), varCurrency);
  EXPECT_EQ(v.Items()[1].ToCurrency(), vix::Currency::fromRaw(500000));
  EXPECT_EQ(v.Items()[2].ToBO(), hours);
  EXPECT_EQ(v.Items()[3].ToBO(), overtime);

  // No longer a percentage: the base variable's edit goes with its variable.
  static_cast<QLineEdit*>(d.FValue1)->clear();
  EXPECT_EQ(d.FValue2, nullptr);
  QTest::keyClicks(d.FValue1, QStringLiteral("7:30"));
  EXPECT_EQ(d.FValue2, nullptr);
  v = d.GetFilterValue();
  ASSERT_EQ(v.Items().size(), 3u);
  EXPECT_EQ(v.Items()[0].ToInt64(), 2);
  // A time is held in minutes: 7:30 is 7 * 60 + 30 = 450, times 10000 in the raw number.
  EXPECT_EQ(v.Items()[1].ToCurrency(), vix::Currency::fromRaw(450 * 10000));
  EXPECT_EQ(v.Items()[2].ToBO(), hours);
}

TEST_F(FilterDialogs, ListOperatorComposesTheWorkTypesInKoostaNimekiri) {
  const int workTypeId = test::PersonsDb().queryInt(QStringLiteral("SELECT MIN(UID) FROM TAB_Tooliik"));
  auto workType = BO<TBOTooliik>(workTypeId);
  TFDlgFiltriTingimusWnd d(false);
  Open(d);
  Fill(d, fmoGrToo, fopTooliik, ftoIN);
  // The flags start with the opposite of what is expected, so the checks after the click fail if
  // the handler never ran.
  bool okBefore = true, okAfter = false;
  int rowsAfterDuplicate = 0;
  auto* edit = static_cast<TBOButtonEdit*>(d.FValue1);
  OnModal<TDlgComposeListWnd>({[&](TDlgComposeListWnd& c) {
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Koosta nimekiri"));
    EXPECT_EQ(c.ActAdd->toolTip(), QStringLiteral("Lisa nimekirja"));
    EXPECT_EQ(c.ActDel->toolTip(), QStringLiteral("Kustuta aktiivne rida nimekirjast"));
    okBefore = c.ActOK->isEnabled();
    ChooseInNextPicker(workType);
    c.ActAdd->trigger();
    okAfter = c.ActOK->isEnabled();
    // The same object is picked again: the composer must keep one row, not two.
    ChooseInNextPicker(workType);
    c.ActAdd->trigger();
    rowsAfterDuplicate = c.Items()->GetCount();
    EXPECT_TRUE(c.ActDel->isEnabled());
    Shot(c, "koostanimekiri");
    c.ActOK->trigger();
  }});
  edit->Button(0)->trigger();
  EXPECT_FALSE(okBefore);
  EXPECT_TRUE(okAfter);
  EXPECT_EQ(rowsAfterDuplicate, 1);
  EXPECT_EQ(edit->text(), workType->GetCaption());
  EXPECT_EQ(edit->toolTip(), edit->text());
  EXPECT_TRUE(d.BtnOK->isEnabled());
  Shot(d, "tingimus-in");
  const TVariant v = d.GetFilterValue();
  ASSERT_TRUE(v.IsBOList());
  EXPECT_EQ(v.ToBOList()->GetCount(), 1);

  // A cancelled composer keeps the list; Kustuta empties it and OK is refused then.
  OnModal<TDlgComposeListWnd>({[&](TDlgComposeListWnd& c) {
    c.ActDel->trigger();
    EXPECT_EQ(c.Items()->GetCount(), 0);
    EXPECT_FALSE(c.ActOK->isEnabled());
    c.reject();
  }});
  edit->Button(0)->trigger();
  // The row deleted in the composer is still here, so the composer must work on a list of its own
  // and hand it over on OK alone.
  EXPECT_EQ(d.GetFilterValue().ToBOList()->GetCount(), 1);
}

TEST_F(FilterDialogs, CompoundConditionListsJoinsAndEditsNestedItems) {
  // Makes a handler that fills in "Isiku kood on <code>" and accepts. It keeps the bare pointer,
  // which is fine for string literals because they live as long as the program.
  auto condition = [](const char* code) {
    return [code](TFDlgFiltriTingimusWnd& c) {
      Fill(c, fmoIsik, fopKood, ftoEq, code);
      c.ActOK->trigger();
    };
  };
  TFBaseDlgBuildFilterWnd d;
  d.OnGetMainObjects = AllObjects;
  d.OnGetObjectProps = AllProps;
  d.show();
  ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
  EXPECT_EQ(Items(d.CBItemOp), (QStringList{"kõik loetletud tingimused", "vähemalt üks loetletud tingimus"}));
  EXPECT_FALSE(d.BtnOK->isEnabled());
  for (const char* code : {"A", "B", "C"}) {
    OnModal<TFDlgFiltriTingimusWnd>({[&](TFDlgFiltriTingimusWnd& c) {
      EXPECT_TRUE(c.PnlName->isVisible());
      condition(code)(c);
    }});
    d.ActAddItem->trigger();
  }
  EXPECT_EQ(Rows(d.VTList), (QStringList{"Isiku kood on A", "Isiku kood on B", "Isiku kood on C"}));
  EXPECT_EQ(d.VTList->currentItem()->text(0), QStringLiteral("Isiku kood on C"));
  d.CBItemOp->setCurrentIndex(bfoAny);
  IFilterNodePtr built = d.BuildExpression();
  ASSERT_EQ(built->GetKind(), fnkOR);
  EXPECT_EQ(built->GetCount(), 3);
  // Loading replaces the list rather than adding to it: three rows remain, not six. It also sets
  // the join from the root's kind and moves the focus to the first item.
  d.LoadExpression(built);
  EXPECT_EQ(d.CBItemOp->currentIndex(), bfoAny);
  EXPECT_EQ(Rows(d.VTList).size(), 3);
  EXPECT_EQ(d.FocusedPath(), (TBuildFilterPath{0}));

  // A nested compound item added to an "all" list starts with "at least one".
  d.CBItemOp->setCurrentIndex(bfoAll);
  int nestedOp = -1;
  OnModal<TFBaseDlgBuildFilterWnd>({[&](TFBaseDlgBuildFilterWnd& n) {
    nestedOp = n.CBItemOp->currentIndex();
    for (const char* code : {"D", "E"}) {
      OnModal<TFDlgFiltriTingimusWnd>({condition(code)});
      n.ActAddItem->trigger();
    }
    n.ActOK->trigger();
  }});
  d.ActAddExp->trigger();
  EXPECT_EQ(nestedOp, bfoAny);
  EXPECT_EQ(Rows(d.VTList).mid(3),
            (QStringList{"on täidetud vähemalt üks tingimus", "  Isiku kood on D", "  Isiku kood on E"}));
  // A path holds zero-based positions from the top level down: {3, 1} is the second row inside the
  // fourth item, condition E. A condition inside a nested item cannot be deleted from this dialog,
  // only through its item at {3}.
  d.FocusPath({3, 1});
  EXPECT_FALSE(d.ActDelItem->isEnabled());
  EXPECT_FALSE(d.ActEdiExp->isEnabled());
  d.FocusPath({3});
  EXPECT_TRUE(d.ActDelItem->isEnabled());
  EXPECT_TRUE(d.ActEdiExp->isEnabled());

  // Two levels down: (F AND G) inside the OR item is edited; the built expression keeps it.
  auto inner = std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QStringLiteral("F")), ftoEq, fopKood);
  inner->AddAND(std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QStringLiteral("G")), ftoEq, fopKood));
  auto outer = std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QStringLiteral("D")), ftoEq, fopKood);
  outer->AddOR(inner);
  auto root = std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QStringLiteral("A")), ftoEq, fopKood);
  root->AddAND(outer);
  d.LoadExpression(root);
  Shot(d, "komplekstingimus");
  // The root's second item is the OR and the second item of that is (F AND G), which can be edited
  // from here because it is compound itself.
  d.FocusPath({1, 1});
  ASSERT_TRUE(d.ActEdiExp->isEnabled());
  OnModal<TFBaseDlgBuildFilterWnd>({[&](TFBaseDlgBuildFilterWnd& n) {
    EXPECT_EQ(n.CBItemOp->currentIndex(), bfoAll);
    EXPECT_EQ(n.Model().Count(), 2);
    OnModal<TFDlgFiltriTingimusWnd>({condition("H")});
    n.ActAddItem->trigger();
    n.ActOK->trigger();
  }});
  d.ActEdiExp->trigger();
  const QStringList edited = Rows(d.VTList);
  EXPECT_TRUE(edited.contains(QStringLiteral("  Isiku kood on H"))) << edited.join(u'|').toStdString();
  QStringList codes;
  std::function<void(const IFilterNodePtr&)> walk = [&](const IFilterNodePtr& n) {
    // The kind is checked besides the cast because a joined node keeps the class it had as a
    // single term. Joins add no code of their own, just those of their children.
    if (auto t = std::dynamic_pointer_cast<IFilterTerm>(n); t && n->GetKind() == fnkTerm)
      codes << t->GetValue().ToString();
    for (int i = 0; i < n->GetCount(); ++i) walk(n->GetChild(i));
  };
  walk(d.BuildExpression());
  // The depth-first order shows where H went: next to F and G, giving A AND (D OR (F AND G AND
  // H)).
  EXPECT_EQ(codes.join(u','), QStringLiteral("A,D,F,G,H"));

  // A cancelled nested dialog leaves the list as it was.
  const QStringList before = Rows(d.VTList);
  d.FocusPath({1});
  OnModal<TFBaseDlgBuildFilterWnd>({[&](TFBaseDlgBuildFilterWnd& n) {
    // Paths in the nested dialog start from its own list, so {0} is D here, not A.
    n.FocusPath({0});
    n.ActDelItem->trigger();
    n.reject();
  }});
  d.ActEdiExp->trigger();
  EXPECT_EQ(Rows(d.VTList), before);
  codes.clear();
  // The expression is built again besides comparing the rows, so that a change kept in the model
  // but not drawn would be noticed too.
  walk(d.BuildExpression());
  EXPECT_EQ(codes.join(u','), QStringLiteral("A,D,F,G,H"));
}

TEST_F(FilterDialogs, UserFilterOffersItsPropertiesWithoutNamesAndItsFilterRunsOnTheDatabase) {
  QStringList contractProps;
  bool nameShown = true;
  OnModal<TFDlgBuildUserFilterWnd>({[&](TFDlgBuildUserFilterWnd& u) {
    EXPECT_EQ(u.windowTitle(), QStringLiteral("Kautaja filter"));
    OnModal<TFDlgFiltriTingimusWnd>({[&](TFDlgFiltriTingimusWnd& c) {
      nameShown = c.PnlName->isVisible();
      EXPECT_EQ(Items(c.CBObject), (QStringList{"Isiku", "Töölepingu", "Lepingulisa"}));
      Pick(c.CBObject, fmoTooleping);
      contractProps = Items(c.CBProperty);
      Fill(c, fmoTooleping, fopKood, ftoEq, "L-11");
      c.ActOK->trigger();
    }});
    u.ActAddItem->trigger();
    OnModal<TFDlgFiltriTingimusWnd>({[&](TFDlgFiltriTingimusWnd& c) {
      Fill(c, fmoIsik, fopNimi_1, ftoStarting, "Ant");
      c.ActOK->trigger();
    }});
    u.ActAddItem->trigger();
    // With this join a person needs to meet one of the two conditions, the contract code or the
    // start of the name; the query below finds two persons.
    u.CBItemOp->setCurrentIndex(bfoAny);
    Shot(u, "kautajafilter");
    u.ActOK->trigger();
  }});
  IFilterNodePtr result;
  ASSERT_TRUE(TFDlgBuildUserFilterWnd::Execute(nullptr, result));
  EXPECT_FALSE(nameShown);
  EXPECT_EQ(contractProps, (QStringList{"kood", "alguskuupäev", "lõppkuupäev", "nimekiri"}));
  ASSERT_NE(result, nullptr);

  auto filter = std::dynamic_pointer_cast<IFilterInternal>(session.dm->CreateFilterFor(BOClassGUID(cid::IBOIsik)));
  filter->SetRoot(result);
  const IAnyBOList persons = filter->Execute();
  QList<int> ids;
  for (int i = 0; i < persons->GetCount(); ++i)
    ids << std::dynamic_pointer_cast<TBasePersistentBO>(persons->GetItem(i))->GetID();
  // Sorted because the test is about which persons are found, not their order.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (QList<int>{test::kMari, test::kAnts}));

  // Cancel gives nothing.
  OnModal<TFDlgBuildUserFilterWnd>({[](TFDlgBuildUserFilterWnd& u) {
    EXPECT_EQ(u.Model().Count(), 2);  // the node given is listed
    u.reject();
  }});
  // It starts with a node in it, so the null check below proves that Execute itself empties the
  // result on cancel.
  IFilterNodePtr none = result;
  EXPECT_FALSE(TFDlgBuildUserFilterWnd::Execute(result, none));
  EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace qor
