#include "items_fixture.h"
#include "model/tooajaanal.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/bolisatasu.h"

namespace qor::itest {
namespace {

using vix::test::str;

// April 2024 (the 1st is a Monday) of one contract: a shift of work "Töö" from 08:00 for
// 480 minutes on every weekday, 22 shifts and 10560 minutes. The annex (subunit "Köök")
// is valid up to the 28th; the 29th and 30th have none. Codes by weekday: Monday and
// Tuesday {Alfa}, Wednesday {Beeta}, Thursday none, Friday {Ceta}; Alfa and Beeta are of
// class "Projekt", Ceta of "Osakond". Pay type "Põhitasu", on Fridays "Ületunnid".
// Wednesdays hold a 60-minute activity "Koolitus" in subunit "Saal" with {Alfa, Ceta}
// and no pay type. Extra pays: "Õhtutasu" 120 minutes on the 5th and 12th with {Beeta},
// 60 minutes on the 29th; "Öötasu" 30 minutes on the 10th in "Saal" with {Alfa, Ceta}.
class AnalKomboTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    koook = Named<TBOAllyksus>(u"Köök", u"K");
    saal = Named<TBOAllyksus>(u"Saal", u"S");
    projekt = Named<TBOAnalyytikaKlass>(u"Projekt");
    osakond = Named<TBOAnalyytikaKlass>(u"Osakond");
    alfa = Kood(u"Alfa", u"A1", projekt);
    beeta = Kood(u"Beeta", u"B1", projekt);
    ceta = Kood(u"Ceta", u"C1", osakond);
    too = Tooliik(u"Töö", tlToo);
    koolitus = Tooliik(u"Koolitus", tlToo);
    pohitasu = Named<TBOTasuliik>(u"Põhitasu", u"P");
    yletunnid = Named<TBOTasuliik>(u"Ületunnid", u"Y");
    ohtu = Named<TBOLisatasuLiik>(u"Õhtutasu", u"OH");
    oo = Named<TBOLisatasuLiik>(u"Öötasu", u"OO");
    lisa->Allyksus.Set(koook);
    leping->lisad.clear();
    for (TIntDate d = Day(1); d <= Day(28); ++d) leping->lisad[d] = lisa;

    for (TIntDate d = Day(1); d <= Day(30); ++d) {
      const int wd = vix::lib::DayOfTheWeek(d);
      if (wd > 5) continue;
      auto shift = Item(too, 480, 480, nullptr, d);
      shift->Tasuliik.Set(wd == 5 ? yletunnid : pohitasu);
      if (IBOAnalyytikaKood k = wd <= 2 ? alfa : wd == 3 ? beeta : wd == 5 ? ceta : nullptr)
        shift->GetItemAnalyytika()->Add(k);
      if (wd == 3) Codes(Sub(shift, koolitus, 120, 60, saal), {alfa, ceta});
      shifts.push_back(shift);
    }
    lisatasud = {Extra(ohtu, 5, 120, nullptr, {beeta}), Extra(oo, 10, 30, saal, {alfa, ceta}),
                 Extra(ohtu, 12, 120, nullptr, {beeta}), Extra(ohtu, 29, 60, nullptr, {})};
  }

  static TIntDate Day(int d) { return vix::test::Day(2024, 4, d); }

  template <class T>
  static std::shared_ptr<T> Named(const char16_t* name, const char16_t* kood = nullptr) {
    auto bo = std::make_shared<T>();
    bo->Name.Set(s(name));
    if constexpr (std::is_base_of_v<TBaseNamedExBO, T>) bo->Kood.Set(s(kood));
    return bo;
  }
  static IBOAnalyytikaKood Kood(const char16_t* name, const char16_t* kood, const IBOAnalyytikaKlass& klass) {
    auto k = Named<TBOAnalyytikaKood>(name, kood);
    k->Category.Set(klass);
    return k;
  }
  static IBOGraafikuItem Codes(const IBOGraafikuItem& item, std::initializer_list<IBOAnalyytikaKood> codes) {
    for (const auto& k : codes) item->GetItemAnalyytika()->Add(k);
    return item;
  }
  IBOGraafikuItem Sub(const IBOGraafikuItem& parent, const IBOTooliik& tooliik, int alg, int kestus,
                      const IBOAllyksus& allyksus) {
    auto child = Item(tooliik, alg, kestus, parent);
    child->Allyksus.Set(allyksus);
    return child;
  }
  IBOLisatasu Extra(const IBOLisatasuLiik& liik, int day, int tunnid, const IBOAllyksus& allyksus,
                    std::initializer_list<IBOAnalyytikaKood> codes) {
    auto l = NewBOOf<TBOLisatasu>(*dm);
    l->Tasuliik.Set(liik);
    l->Tooleping.Set(leping);
    l->Kuupaev.Set(Day(day));
    l->Tunnid.Set(tunnid);
    l->Allyksus.Set(allyksus);
    for (const auto& k : codes) l->Analyytika()->Add(k);
    return l;
  }

  // Minutes of the month's schedule that the matcher accepts (activities override their
  // shift), and of the extra pays.
  int ItemMinutes(ITootajaFilterMatcher& m) const {
    int sum = 0;
    for (const auto& shift : shifts) sum += shift->CombinationMinutes(m);
    return sum;
  }
  int ExtraMinutes(ITootajaFilterMatcher& m) const {
    int sum = 0;
    for (const auto& l : lisatasud)
      if (m.MatchesLisatasu(l)) sum += l->Tunnid();
    return sum;
  }

  // The tree as lines "<indent><text> <minutes>", every element a parent before its
  // children; checks on the way that the minutes of each element are the sum of its
  // children's and that the top level sums to `total`.
  static QStringList Render(IAnalyytikaKombinatsioonid& root, const std::function<int(ITootajaFilterMatcher&)>& minutes,
                            int total) {
    QStringList lines;
    int top = 0;
    root.ForEach(akfAll, [&](const IBaseAnalyytikaKombinatsiooniElementPtr& e) {
      int depth = 0;
      for (auto p = e->GetParent(); p; p = p->GetParent()) ++depth;
      const int own = minutes(*e->GetMatcher());
      if (depth == 0) top += own;
      if (e->GetCount() > 0) {
        int children = 0;
        for (int i = 0; i < e->GetCount(); ++i) children += minutes(*e->GetItem(i)->GetMatcher());
        EXPECT_EQ(children, own) << str(e->GetText());
      }
      lines << QString(depth * 2, u' ') + e->GetText() + u' ' + QString::number(own);
    });
    EXPECT_EQ(lines.size(), root.GetTotalCount());
    EXPECT_EQ(top, total);
    return lines;
  }

  IBOAllyksus koook, saal;
  IBOAnalyytikaKlass projekt, osakond;
  IBOAnalyytikaKood alfa, beeta, ceta;
  IBOTooliik too, koolitus;
  IBOTasuliik pohitasu, yletunnid;
  IBOLisatasuLiik ohtu, oo;
  std::vector<IBOGraafikuItem> shifts;
  std::vector<IBOLisatasu> lisatasud;
};

TEST_F(AnalKomboTest, AMonthGroupedByLevelOrders) {
  struct Case {
    const char* name;
    TOrderOfGrAnalyysLevels levels;
    QStringList items;
    QStringList extras;  // empty: the extra pays raise `error`
    const char* error;
  } cases[] = {
      // Subunits keep their creation order; the two days without an annex fall into one
      // element without a subunit.
      {"subunit, work type",
       {gaiKuluYksus, gaiTooliik},
       {s(u"Köök 9360"), s(u"  Töö 9360"), s(u"Saal 240"), s(u"  Koolitus 240"), s(u"<määramata> 960"),
        s(u"  Töö 960")},
       {},
       "Unknown analyytika level: gaiTooliik"},
      {"weekday, pay type",
       {gaiNadalapaev, gaiTasuliik},
       {s(u"esmaspäev 2400"), s(u"  Põhitasu 2400"), s(u"teisipäev 2400"), s(u"  Põhitasu 2400"), s(u"kolmapäev 1920"),
        s(u"  <määramata> 240"), s(u"  Põhitasu 1680"), s(u"neljapäev 1920"), s(u"  Põhitasu 1920"), s(u"reede 1920"),
        s(u"  Ületunnid 1920")},
       {s(u"esmaspäev 60"), s(u"  Õhtutasu 60"), s(u"kolmapäev 30"), s(u"  Öötasu 30"), s(u"reede 240"),
        s(u"  Õhtutasu 240")},
       nullptr},
      // Whole sets keep their creation order.
      {"class sets, code sets",
       {gaiAnalKlassid, gaiAnalyytika},
       {s(u"Projekt 6480"), s(u"  Alfa 4800"), s(u"  Beeta 1680"), s(u"Projekt, Osakond 240"), s(u"  Alfa, Ceta 240"),
        s(u"<määramata> 1920"), s(u"  <määramata> 1920"), s(u"Osakond 1920"), s(u"  Ceta 1920")},
       {s(u"Projekt 240"), s(u"  Beeta 240"), s(u"Projekt, Osakond 30"), s(u"  Alfa, Ceta 30"), s(u"<määramata> 60"),
        s(u"  <määramata> 60")},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = CreateRootAnalyytikaKombinatsioon(c.levels, "test");
    for (const auto& shift : shifts) root->AddGrItem(shift);
    root->NormalizeItems();
    EXPECT_EQ(Render(
                  *root, [&](ITootajaFilterMatcher& m) { return ItemMinutes(m); }, 22 * 480),
              c.items);

    auto extras = CreateRootAnalyytikaKombinatsioon(c.levels, "test");
    if (c.error) {
      EXPECT_THROW_MSG(extras->AddLisatasu(lisatasud.front()), vix::Exception, c.error);
      EXPECT_EQ(extras->GetTotalCount(), 0);  // no half path is left behind
      continue;
    }
    for (const auto& l : lisatasud) extras->AddLisatasu(l);
    extras->NormalizeItems();
    EXPECT_EQ(Render(
                  *extras, [&](ITootajaFilterMatcher& m) { return ExtraMinutes(m); }, 330),
              c.extras);
  }
}

// Splitting sets into single codes merges the children of equal elements all the way
// down, so every item keeps a leaf that accepts it.
TEST_F(AnalKomboTest, SplittingMergesEqualChildrenWithTheirChildren) {
  const TIntDate mon = Day(1), tue = Day(2), wed = Day(3);
  std::vector<IBOGraafikuItem> items{
      Codes(Item(too, 480, 60, nullptr, mon), {alfa, beeta}), Codes(Item(too, 600, 60, nullptr, tue), {alfa}),
      Codes(Item(koolitus, 480, 60, nullptr, wed), {ceta, alfa}), Item(too, 480, 60, nullptr, wed)};
  struct Case {
    TOrderOfGrAnalyysLevels levels;
    QStringList tree;
  } cases[] = {
      {{gaiAnalKood, gaiTooliik, gaiNadalapaev},
       {s(u"<määramata>"), s(u"  Töö"), s(u"    kolmapäev"), s(u"Alfa"), s(u"  Koolitus"), s(u"    kolmapäev"),
        s(u"  Töö"), s(u"    esmaspäev"), s(u"    teisipäev"), s(u"Beeta"), s(u"  Töö"), s(u"    esmaspäev"),
        s(u"Ceta"), s(u"  Koolitus"), s(u"    kolmapäev")}},
      // Under a class only the codes of that class.
      {{gaiAnalKlass, gaiAnalKood, gaiNadalapaev},
       {s(u"<määramata>"), s(u"  <määramata>"), s(u"    kolmapäev"), s(u"Osakond"), s(u"  Ceta"), s(u"    kolmapäev"),
        s(u"Projekt"), s(u"  Alfa"), s(u"    esmaspäev"), s(u"    teisipäev"), s(u"    kolmapäev"), s(u"  Beeta"),
        s(u"    esmaspäev")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(AnalyytikaLevelName(c.levels.front())));
    auto root = TRootAnalyytikaKombinatsioon::CreateWithLevels(c.levels);
    auto list = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
    for (const auto& item : items) list->Add(item);
    root->AddGrItems(list);
    root->NormalizeItems();
    QStringList tree, leaves;
    root->ForEach(akfAll, [&](const IBaseAnalyytikaKombinatsiooniElementPtr& e) {
      int depth = 0;
      for (auto p = e->GetParent(); p; p = p->GetParent()) ++depth;
      tree << QString(depth * 2, u' ') + e->GetText();
    });
    EXPECT_EQ(tree, c.tree);
    std::vector<ITootajaFilterMatcherPtr> matchers;
    root->ForEach(akfLeaves, [&](const IBaseAnalyytikaKombinatsiooniElementPtr& e) {
      EXPECT_EQ(e->GetNextLevel(), gaiNone);
      matchers.push_back(e->GetMatcher());
    });
    for (const auto& item : items) {
      const int codes = std::max(1, item->GetItemAnalyytika()->GetCount());
      const auto accepting =
          std::count_if(matchers.begin(), matchers.end(), [&](const auto& m) { return m->MatchesGrItem(item); });
      EXPECT_EQ(accepting, codes) << item->GetItemAnalyytika()->GetCaptions(QStringLiteral(",")).toStdString();
    }
    // A second normalisation changes nothing.
    const int total = root->GetTotalCount();
    root->NormalizeItems();
    EXPECT_EQ(root->GetTotalCount(), total);
  }
}

TEST_F(AnalKomboTest, ElementsOutlivingTheirTreeAndTheirTexts) {
  auto root = TRootAnalyytikaKombinatsioon::CreateWithLevels({gaiTasuliik, gaiNadalapaev});
  root->AddGrItem(shifts.front());
  IBaseAnalyytikaKombinatsiooniElementPtr top = root->GetItem(0);
  const IBaseAnalyytikaKombinatsiooniElementPtr day = top->GetItem(0);
  EXPECT_EQ(day->GetParent(), top);
  EXPECT_EQ(top->GetParent(), nullptr);
  EXPECT_EQ(top->GetFormattedText(QStringLiteral("%1:s (%0:s)")), s(u"Põhitasu (P)"));
  EXPECT_EQ(day->GetFormattedText(QStringLiteral("%0:s %1:s")), s(u"E esmaspäev"));
  EXPECT_EQ(top->Compare(day), 1);  // "Põhitasu" after "esmaspäev"
  {
    const ITootajaFilterMatcherPtr held = day->GetMatcher();
    root.reset();  // the caller lets the tree go: what it handed out stays usable
    EXPECT_TRUE(held->MatchesGrItem(shifts.front()));
    EXPECT_FALSE(held->MatchesGrItem(shifts[1]));  // a Tuesday
    EXPECT_TRUE(top->GetMatcher()->MatchesGrItem(shifts[1]));
  }
  top.reset();  // now the element's parent is gone too
  EXPECT_EQ(day->GetParent(), nullptr);
  EXPECT_THROW_MSG(day->GetMatcher(), vix::Exception, "The combination tree of this element is released");
  EXPECT_THROW_MSG(day->AddGrItem(shifts.front()), vix::Exception, "The combination tree of this element is released");
  EXPECT_TRUE(day->MatchesGrItem(shifts.front()));  // its own test needs no parent
}

TEST_F(AnalKomboTest, BadLevelsAndTestsRaise) {
  auto root = TRootAnalyytikaKombinatsioon::CreateWithLevels({gaiTasuliik});
  struct Case {
    std::function<void()> run;
    const char* message;
  } cases[] = {
      {[] { TRootAnalyytikaKombinatsioon::CreateWithLevels({}); }, "Analytics combinations need at least one level"},
      {[] { CreateRootAnalyytikaKombinatsioon({}, "TBOTooleping.GetAnalyytikaKombinatsioonid"); },
       "TBOTooleping.GetAnalyytikaKombinatsioonid: no analytics levels given"},
      {[] {
         TRootAnalyytikaKombinatsioon::CreateWithLevels({gaiTasuliik, gaiTooliik, gaiTasuliik});
       },
       "Level gaiTasuliik occurs twice in analyse"},
      {[&] { (void)TAnalyytikaKombinatsioonBOElement(*root, gaiTooliik, nullptr); },
       "Level gaiTooliik is not part of analyse"},
      {[] { TRootAnalyytikaKombinatsioon::CreateWithLevels({gaiNone})->AddGrItem(nullptr); },
       "Unknown analyytika level: gaiNone"},
      {[&] { TAnalyytikaKombinatsioonBOElement(*root, gaiTasuliik, nullptr).MatchesLepinguLisa(lisa); },
       "Abstract Error"},
  };
  for (const Case& c : cases) EXPECT_THROW_MSG(c.run(), vix::Exception, c.message);
}

}  // namespace
}  // namespace qor::itest
