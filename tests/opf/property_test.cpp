/*
 * Checks published properties from several sides: their text form, their setters, the trip through
 * a table row, the fields behind them and the map from columns to properties. Each property is
 * described by a TPropInfo found through the class, whose Load stores a value without touching the
 * object's state, while Set goes through the change check and marks the object. Tests on
 * PropertyTest use the fixture's database; the others work on bare objects or on the class table
 * alone.
 */
#include "fixture.h"
#include "opf/errors.h"

namespace vix::opf::test {
namespace {

class PropertyTest : public OpfTest {
 protected:
  // Gives every settable property except Omanik a value other than its default, so a lost value
  // shows up; Omanik stays empty to cover the null reference. The item is unsaved, but the object
  // in Viide is stored as row 1.
  std::shared_ptr<TTestItem> FullItem() {
    auto item = NewBOOf<TTestItem>(*dm);
    item->Arv.Set(42);
    // Too large for 32 bits, so a narrowing anywhere on the way would change it.
    item->Suur.Set(5000000000LL);
    item->Murd.Set(1.5);
    // The raw amount counts ten-thousandths: 125000 is 12.5.
    item->Summa.Set(Currency::fromRaw(125000));
    item->Tekst.Set(QStringLiteral("  tekst "));
    // Day 45000 is 15.03.2023, and the half day added to Aeg below makes it 12:00.
    item->Kuupaev.Set(45000);
    item->Aeg.Set(45000.5);
    item->Lipp.Set(true);
    item->Liik.Set(tlTeine);
    item->Viide.Set(Named(AddNamed(QStringLiteral("Viidatud"))));
    item->Blob.Set(QByteArray("\x01\x02", 2));
    return item;
  }
};

TEST_F(PropertyTest, TextsOfEveryPropertyType) {
  auto item = FullItem();
  // Names are found without regard to case, and a dot steps into a reference. A path through the
  // empty Omanik gives an empty text, while a path through the number Arv comes back unchanged as
  // "Arv.Name". A date without a format is printed as dd.mm.yyyy.
  const struct {
    const char* prop;
    const char* format;
    const char* text;
  } cases[] = {
      {"Arv", "", "42"},
      {"arv", "", "42"},
      {"Suur", "", "5000000000"},
      {"Murd", "", "1,5"},
      {"Summa", "", "12,5"},
      {"Tekst", "", "tekst"},
      {"Kuupaev", "dd.mm.yyyy", "15.03.2023"},
      {"Kuupaev", "", "15.03.2023"},
      {"Aeg", "dd.mm.yyyy hh:nn", "15.03.2023 12:00"},
      {"Lipp", "", "Jah"},
      {"Liik", "", "tlTeine"},
      {"Viide", "", "Viidatud"},
      {"Viide.Name", "", "Viidatud"},
      {"Viide.ID", "", "1"},
      {"Omanik.Name", "", ""},
      {"Arv.Name", "", "Arv.Name"},
      {"ID", "", "0"},
      {"State", "", "boNew"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prop);
    EXPECT_EQ(item->GetPropertyText(QLatin1String(c.prop), QLatin1String(c.format)), QString::fromUtf8(c.text));
  }
  // An unset date gives an empty text and not a day number's date, and a null reference does the
  // same, also when a path goes through it.
  item->Kuupaev.Set(0);
  item->Lipp.Set(false);
  item->Viide.Set(nullptr);
  EXPECT_EQ(item->GetPropertyText(QStringLiteral("Kuupaev")), QString());
  EXPECT_EQ(item->GetPropertyText(QStringLiteral("Lipp")), QStringLiteral("Ei"));
  EXPECT_EQ(item->GetPropertyText(QStringLiteral("Viide")), QString());
  EXPECT_EQ(item->GetPropertyText(QStringLiteral("Viide.Name")), QString());
}

TEST_F(PropertyTest, UnknownPropertiesAndUnprintableTypesAreRefused) {
  auto item = FullItem();
  // An unknown name in front of a dot is reported with the whole path, one at the end by itself.
  // Blob does exist, but its type has no text form, so the error names class, property and type.
  const struct {
    const char* prop;
    const char* error;
  } cases[] = {
      {"Puudub", "Tundmatu property \"Puudub\""},
      {"Puudub.Name", "Tundmatu alam-property \"Puudub\" parameetris \"Puudub.Name\""},
      {"Viide.Puudub", "Tundmatu property \"Puudub\""},
      {"Blob", "Objekti \"TTestItem\" välja \"Blob\" lugemisel tundmatu andmetüüp!\r\n(Blob: TStream [tkClass])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prop);
    EXPECT_THROW_MSG(item->GetPropertyText(QLatin1String(c.prop)), EBOError, QString::fromUtf8(c.error));
  }
}

TEST_F(PropertyTest, LoadingSettersStoreWithoutMarkingAndPublishedSettersMark) {
  const TBOClass& cls = TTestItem::StaticClass();
  QStringList names;
  for (const TPropInfo* p : cls.Properties()) names << p->Name;
  EXPECT_EQ(names.join(QLatin1Char(',')),
            QStringLiteral("ID,State,Arv,Suur,Murd,Summa,Tekst,Kuupaev,Aeg,Lipp,Liik,Viide,Omanik,Blob"));
  // ID has no Load function, so code that loads properties generically must expect a null pointer
  // here.
  EXPECT_EQ(cls.FindProperty(QStringLiteral("ID"))->Load, nullptr);

  const TBOID id = AddItem(0, 1);
  auto item = GetBOOf<TTestItem>(*dm, id);
  // This read brings the row in and the item to boData. Without it, the first read of Liik below
  // would load the row and replace the value just put in by Load.
  item->Arv();
  const TPropInfo* liik = cls.FindProperty(QStringLiteral("liik"));
  ASSERT_NE(liik, nullptr);
  EXPECT_EQ(liik->Enum, &TTestLiikInfo());
  // Both setters take an enum value by its name, and Set takes its number as well: 1 is tlTeine.
  // An unknown name or number raises an error that quotes the value.
  liik->Load(*item, TVariant(QStringLiteral("tlKolmas")));
  EXPECT_EQ(item->Liik(), tlKolmas);
  EXPECT_EQ(item->GetState(), boData);
  liik->Set(*item, TVariant(std::int32_t{1}));
  EXPECT_EQ(item->Liik(), tlTeine);
  EXPECT_EQ(item->GetState(), boChanged);
  EXPECT_THROW_MSG(liik->Set(*item, TVariant(QStringLiteral("tlNeljas"))), EOPFError,
                   QStringLiteral("Invalid value tlNeljas for property Liik"));
  EXPECT_THROW_MSG(liik->Set(*item, TVariant(std::int32_t{3})), EOPFError,
                   QStringLiteral("Invalid value 3 for property Liik"));

  const TPropInfo* kuupaev = cls.FindProperty(QStringLiteral("Kuupaev"));
  kuupaev->Load(*item, TVariant(std::int32_t{0}));
  EXPECT_EQ(item->Kuupaev(), NoDate);
  const TPropInfo* viide = cls.FindProperty(QStringLiteral("Viide"));
  // A reference property carries the GUID of the class it accepts, here class 9, and Set refuses
  // an object of another class.
  EXPECT_EQ(viide->RefClassGUID, BOClassGUID(9));
  EXPECT_THROW_MSG(viide->Set(*item, TVariant(IBaseBO(item))), EOPFError,
                   QStringLiteral("Property Viide can't refer to a TTestItem"));
}

TEST_F(PropertyTest, GenericSaveAndLoadRoundTripEveryType) {
  auto item = FullItem();
  item->Save();
  const TBOID id = item->GetID();
  const TMemRow& row = db.Table(QStringLiteral("TAB_Item")).rows.at(id);
  // A reference is stored as the id of its object, and an empty one as NULL rather than 0.
  EXPECT_EQ(row.value(QStringLiteral("Viide")), TVariant(std::int32_t{1}));
  EXPECT_TRUE(row.value(QStringLiteral("Omanik")).IsNull());
  EXPECT_EQ(row.value(QStringLiteral("Tekst")), TVariant(QStringLiteral("tekst")));

  // The save left the item in boID, so the first read below loads the row again. The values
  // compared have therefore been through the table and are not the ones set in memory.
  EXPECT_EQ(item->GetState(), boID);
  EXPECT_EQ(item->Arv(), 42);
  EXPECT_EQ(item->Suur(), 5000000000LL);
  EXPECT_EQ(item->Murd(), 1.5);
  EXPECT_EQ(item->Summa(), Currency::fromRaw(125000));
  EXPECT_EQ(item->Tekst(), QStringLiteral("tekst"));
  EXPECT_EQ(item->Kuupaev(), 45000);
  EXPECT_EQ(item->Aeg(), 45000.5);
  EXPECT_TRUE(item->Lipp());
  EXPECT_EQ(item->Liik(), tlTeine);
  EXPECT_EQ(item->Viide(), Named(1));
  EXPECT_EQ(item->Blob(), QByteArray("\x01\x02", 2));
  EXPECT_EQ(item->GetState(), boData);
}

// An item that counts its BeforeChange calls and can be put into any state.
class THookedItem : public TTestItem {
 public:
  int changes = 0;
  void Force(TBOState state) { SetState(state); }

 protected:
  void BeforeChange() override { ++changes; }
};

TEST(PropertyFields, BeforeChangeRunsOnlyForADifferentValueOfAChangeableObject) {
  auto item = std::make_shared<THookedItem>();
  // Starting from boData makes the mark visible, since a new object would stay boNew, and it needs
  // no lazy load, for which there is no database here.
  item->Force(boData);
  item->Tekst.Set(QStringLiteral(" a "));
  item->Tekst.Set(QStringLiteral("a"));  // the stored value is trimmed: no change
  item->Kuupaev.Set(0);                  // 0 is stored as NoDate, the default: no change
  EXPECT_EQ(item->changes, 1);
  EXPECT_EQ(item->GetState(), boChanged);

  auto owner = std::make_shared<TTestOwner>();
  item->Omanik.Set(owner);
  item->Omanik.Set(owner);
  EXPECT_EQ(item->changes, 2);
  EXPECT_EQ(item->Omanik(), owner);
  // The local handle is the last one that counts, so this destroys the owner, and the field then
  // reads as null instead of pointing at freed memory.
  owner.reset();
  EXPECT_EQ(item->Omanik(), nullptr);  // held without a count

  item->Force(boDeleted);
  // The refusal comes before BeforeChange and before the store: the counter and the value stay as
  // they were.
  EXPECT_THROW_MSG(item->Arv.Set(5), EBOError, QStringLiteral("Kustutatud objekti ei saa muuta"));
  EXPECT_EQ(item->Arv(), 0);
  EXPECT_EQ(item->changes, 2);
}

TEST(PropertyFields, ClearDataPutsEveryFieldOfTheClassTableBackToItsDefault) {
  auto item = std::make_shared<THookedItem>();
  item->Arv.Load(42);
  item->Tekst.Load(QStringLiteral("x"));
  item->Kuupaev.Load(45000);
  item->Liik.Load(tlKolmas);
  item->Viide.Load(std::make_shared<TTestNamed>());
  item->Blob.Load(QByteArray("b"));
  item->Unload();
  // Raw is used because an ordinary read can start a lazy load.
  EXPECT_EQ(item->Arv.Raw(), 0);
  EXPECT_EQ(item->Tekst.Raw(), QString());
  EXPECT_EQ(item->Kuupaev.Raw(), NoDate);
  EXPECT_EQ(item->Liik.Raw(), tlEsimene);
  EXPECT_EQ(item->Viide.Raw(), nullptr);
  EXPECT_TRUE(item->Blob.Raw().isEmpty());

  TField<std::int32_t> own(item.get(), 7);  // a field keeps its own default
  own.Load(3);
  own.Reset();
  EXPECT_EQ(own.Raw(), 7);
}

TEST(ColumnMap, ColumnsAreSortedByNameWithoutRegardToCase) {
  // Pairs may be separated by a comma or a space. Columns that differ only in case are both kept
  // in the order given, and here both get the property of the first one, Arv.
  const struct {
    const char* map;
    const char* select;
    const char* props;
  } cases[] = {
      {"Zeta=Arv,alpha=Tekst", "alpha,Zeta", "Tekst,Arv"},
      {"Zeta=Arv alpha=Tekst,Beta=Suur,zeta=Murd", "alpha,Beta,Zeta,zeta", "Tekst,Suur,Arv,Arv"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    auto info = NewBOInfo(nullptr, TTestItem::StaticClass(), QStringLiteral("Rida"), QLatin1String(c.map),
                          QStringLiteral("TAB_Item"));
    EXPECT_EQ(info->SelectList, QLatin1String(c.select));
    QStringList props;
    for (const auto& f : info->Fields) {
      props << f.Property;
      EXPECT_NE(f.PropInfo, nullptr);
    }
    EXPECT_EQ(props.join(QLatin1Char(',')), QLatin1String(c.props));
    // The key is kept apart from Fields and the select list, and it is there even when the map is
    // empty.
    EXPECT_EQ(info->KeyField.Column, QStringLiteral("UID"));
    EXPECT_EQ(info->KeyField.PropInfo, TTestItem::StaticClass().FindProperty(QStringLiteral("ID")));
  }
  auto info = NewBOInfo(nullptr, TTestItem::StaticClass(), QStringLiteral("Rida"), QStringLiteral("A=Arv,X=Puudub"),
                        QStringLiteral("T"));
  // This lookup goes by property name and, unlike FindProperty, minds the case: "arv" finds
  // nothing. A column mapped to an unknown property is kept with a null PropInfo, so callers must
  // test for it.
  EXPECT_EQ(FindFieldInfo(*info, QStringLiteral("Arv"))->Column, QStringLiteral("A"));
  EXPECT_EQ(FindFieldInfo(*info, QStringLiteral("ID")), &info->KeyField);
  EXPECT_EQ(FindFieldInfo(*info, QStringLiteral("arv")), nullptr);
  EXPECT_EQ(FindFieldInfo(*info, QStringLiteral("Puudub"))->PropInfo, nullptr);
}

}  // namespace
}  // namespace vix::opf::test
