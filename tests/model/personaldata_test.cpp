#include "model/personaldata.h"

#include <gtest/gtest.h>

#include "model/ids.h"

namespace qor {
namespace {

TToolepinguAndmevaljad AllBut(std::initializer_list<TToolepinguAndmevali> hidden) {
  TToolepinguAndmevaljad shown((1U << (coltPiirang + 1)) - 1);
  for (TToolepinguAndmevali field : hidden) shown.erase(field);
  return shown;
}

// A name is hidden only when neither the whole name nor its own field is shown; the codes
// follow their own fields; the contract and annex codes and every field that computations
// read are never hidden.
TEST(HiddenPersonalData, WhatEachRoleHides) {
  const struct {
    const char* what;
    TToolepinguAndmevaljad shown;
    QStringList persons, contracts;
  } cases[] = {
      {"every field shown", AllBut({}), {}, {}},
      {"codes hidden",
       AllBut({coltIsikukood, coltIsikExtID, coltLepKood, coltLisaKood, coltUksekood}),
       {"Isikukood", "Kood"},
       {"Uksekood"}},
      {"the whole name shows both names", AllBut({coltEesnimi, coltPerenimi}), {}, {}},
      {"the first name alone", AllBut({coltNimi, coltPerenimi}), {"Perenimi"}, {}},
      {"no name", AllBut({coltNimi, coltEesnimi, coltPerenimi}), {"Eesnimi", "Perenimi"}, {}},
      {"nothing shown", TToolepinguAndmevaljad(), {"Eesnimi", "Perenimi", "Isikukood", "Kood"}, {"Uksekood"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HiddenPersonalData(cid::IBOIsik, c.shown), c.persons);
    EXPECT_EQ(HiddenPersonalData(cid::IBOTooleping, c.shown), c.contracts);
    EXPECT_EQ(HiddenPersonalData(cid::IBOToolepinguLisa, c.shown), QStringList());
  }
}

}  // namespace
}  // namespace qor
