#pragma once
#include <QBuffer>
#include <initializer_list>

#include "fixture.h"
#include "opf/basefilter.h"
#include "opf/errors.h"
#include "opf/filter2sql.h"
#include "opf/filternode.h"

namespace vix::opf::test {

inline QString S(const char* text) { return QString::fromUtf8(text); }

// Filters over TTestItem (class 11, TAB_Item, every column named as its property) in
// the in-memory data manager; TAB_Item also has the column "Markus", which no property maps.
class FilterTest : public OpfTest {
 protected:
  void SetUp() override {
    OpfTest::SetUp();
    db.Table(S("TAB_Item")).columns[S("Markus")] = {20, false, false};
  }
  static TGUID ItemGUID() { return TTestItem::StaticClass().GUID(); }
  std::shared_ptr<IFilterInternal> NewItemFilter() {
    return std::dynamic_pointer_cast<IFilterInternal>(dm->CreateFilterFor(ItemGUID()));
  }
  QString Compile(IFilterInternal& filter) {
    return dm->CreateSQLCompiler(filter.GetBOClass())->Compile(filter, *dm->GetInfo(filter.GetBOClass()));
  }
  // A list of TTestItem objects with these identities (not loaded).
  IAnyBOList ItemList(std::initializer_list<TBOID> ids) {
    auto list = std::make_shared<TBaseBOList<TTestItem>>();
    for (TBOID id : ids) list->Add(GetBOOf<TTestItem>(*dm, id));
    return list;
  }
  static TVariant Ints(std::initializer_list<int> values) {
    std::vector<TVariant> items;
    for (int v : values) items.emplace_back(v);
    return TVariant::OfArray(varInteger, std::move(items));
  }
  // 202, 201, 200, 100, 70 down to 1, and 35 again.
  static TVariant LongList() {
    std::vector<TVariant> items{TVariant(202), TVariant(201), TVariant(200), TVariant(100)};
    for (int v = 70; v >= 1; --v) items.emplace_back(v);
    items.emplace_back(35);
    return TVariant::OfArray(varInteger, std::move(items));
  }
  static IFilterTermPtr Term(const IFilterNodePtr& node) { return std::dynamic_pointer_cast<IFilterTerm>(node); }
};

}  // namespace vix::opf::test
