// The employee nodes in the filter node stream: their three trailing bytes, round trips,
// and the streams that are refused.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/filtertlepnode.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::hex;

// Root AND of: an OR group of two terms, and a NOT of a term with parameter "P".
//   term  kind 01, parameter name length, value (0x0102 Unicode string, length, units),
//         then main object, property, operator
//   group kind, child count, children, then its own three bytes: 00 00 00 for a group
//   made as such; a negated term keeps its own fields as the NOT node's
// The root writes no bytes of its own.
const char* const kTree =
    "03 02000000"
    "  04 02000000"
    "    01 00000000 0201 02000000 41003100 01 07 01"  // fmoIsik fopKood ftoEq "A1"
    "    01 00000000 0300 03000000 03 11 03"           // fmoLepLisa fopYleHPerLen ftoGT 3
    "  00 00 00"
    "  02 01000000"
    "    01 01000000 5000 0300 09000000 04 09 01"  // fmoGrItem fopAlates ftoEq 9 AS 'P'
    "  04 09 01";

class EmployeeStream : public EmployeeFilterTest {
 protected:
  std::shared_ptr<TTootajateFilterCore> SampleFilter() {
    auto filter = NewFilter(1);
    auto root = filter->GetTootajaRoot();
    auto group = std::make_shared<TTootajaFilterNode>(fnkOR);
    group->AddOR(std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QStringLiteral("A1")), ftoEq, fopKood));
    group->AddOR(std::make_shared<TTootajaFilterNode>(fmoLepLisa, TVariant(3), ftoGT, fopYleHPerLen));
    root->AddAND(group);
    auto negated = std::make_shared<TTootajaFilterNode>(fmoGrItem, TVariant(9), ftoEq, fopAlates);
    negated->SetParamName(QStringLiteral("P"));
    negated->Negate();
    root->AddAND(negated);
    return filter;
  }
};

TEST_F(EmployeeStream, TreeIsWrittenAsHandWrittenBytesAndReadsBackToTheSameBytes) {
  auto filter = SampleFilter();
  ASSERT_EQ(Save(*filter), hex(kTree));

  auto loaded = NewFilter(1);
  Load(*loaded, hex(kTree));
  EXPECT_EQ(Save(*loaded), hex(kTree));
  auto root = loaded->GetTootajaRoot();
  ASSERT_NE(std::dynamic_pointer_cast<TTootajaFilterRootNode>(root), nullptr);
  ASSERT_EQ(root->GetCount(), 2);
  auto group = root->GetTootajaChild(0);
  ASSERT_NE(std::dynamic_pointer_cast<TTootajaFilterNode>(group), nullptr);
  EXPECT_EQ(group->GetKind(), fnkOR);
  EXPECT_EQ(loaded->GetText(nullptr),
            QStringLiteral("((Isiku kood on A1) VÕI (Lepingulisa ületundide periood on suurem kui 3)) JA "
                           "(ei ole täidetud tingimus \"Graafiku elemendi alguskuupäev on [riigipüha]\")"));

  // A clone of a group keeps its fields, so it writes the same bytes.
  QBuffer a, b;
  a.open(QIODevice::WriteOnly);
  b.open(QIODevice::WriteOnly);
  auto node = std::dynamic_pointer_cast<IFilterNodeInternal>(group);
  node->SaveToStream(a);
  node->Clone()->SaveToStream(b);
  EXPECT_EQ(a.data(), b.data());
}

TEST_F(EmployeeStream, TreeWhoseOutermostRecordHasItsBytesKeepsThem) {
  // A tree saved by a program that wrote the outermost group's three bytes too.
  const QByteArray withRootBytes = hex(kTree) + hex("00 00 00");
  auto loaded = NewFilter(1);
  Load(*loaded, withRootBytes);
  EXPECT_EQ(Save(*loaded), withRootBytes);
  EXPECT_EQ(loaded->GetRoot()->GetCount(), 2);
}

TEST_F(EmployeeStream, CutShortOrCorruptStreamsAreRefusedNamingTheFilterAndChangeNothing) {
  const QByteArray good = hex(kTree);
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* message;
  };
  QByteArray unknownMo = good, unknownProp = good, unknownOp = good, badCount = good;
  const int firstFields = good.indexOf(hex("01 07 01"));
  unknownMo[firstFields] = char(9);
  unknownProp[firstFields + 1] = char(32);
  unknownOp[firstFields + 2] = char(21);
  badCount[4] = char(0x7F);  // the root AND claims 2130706434 children
  const Case cases[] = {
      {"last group's bytes cut off", good.left(good.size() - 3), "main object needs 1 bytes, 0 left"},
      {"last byte cut off", good.left(good.size() - 1), "operator needs 1 bytes, 0 left"},
      {"cut inside a term", good.left(20), "needs"},
      {"unknown main object", unknownMo, "main object 9 is unknown"},
      {"unknown property", unknownProp, "property 32 is unknown"},
      {"unknown operator", unknownOp, "operator 21 is unknown"},
      {"impossible child count", badCount, "child count 2130706434 exceeds the"},
      {"NOT with two children", hex("02 02000000 0000"), "fnkNOT node with 2 children"},
      {"term without its bytes", hex("01 00000000 0300 01000000"), "main object needs 1 bytes"},
      {"root inside a tree", hex("03 01000000 00 00 00 00"), "node kind fnkRoot cannot stand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto filter = SampleFilter();
    filter->SetFilterName(QStringLiteral("Filter \"Köök\" (ID 7)"));
    const QByteArray before = Save(*filter);
    EXPECT_THROW_MSG(Load(*filter, c.bytes), EOPFError,
                     vix::test::StartsWith(QStringLiteral("Corrupt filter stream (Filter \"Köök\" (ID 7)) at byte ")),
                     vix::test::Contains(QString::fromLatin1(c.message)));
    EXPECT_EQ(Save(*filter), before);
  }
}

}  // namespace
}  // namespace qor::test
