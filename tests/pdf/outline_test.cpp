// Outlines, destinations, name trees, annotations, actions and article threads.
#include <gtest/gtest.h>

#include "pdf/annotation.h"
#include "pdf/doc.h"
#include "pdfcheck.h"
#include "support/expect_throw.h"

using namespace vix::pdf;
using namespace vix::pdf::test;

TEST(PdfOutline, DestinationsCountsAndItemEntries) {
  TPDFDocument doc;
  auto page = doc.Pages()->AddPage();
  // On a page of 595 x 842, dpEdge gives 0 across and 842 up, since PDF counts y from the bottom.
  // dpMiddle gives 842 / 2 = 421 and 595 / 2 = 297, cut to a whole number. dpKeep writes null,
  // while dzKeep as the zoom writes 0.
  EXPECT_EQ(page->CreateDestination(dpEdge, dpEdge, dzKeep)->AsReference(), '[' + page->Reference() + " /XYZ 0 842 0]");
  EXPECT_EQ(page->CreateDestination(dpKeep, dpMiddle, 2)->AsReference(), '[' + page->Reference() + " /XYZ null 421 2]");
  EXPECT_EQ(page->CreateDestination(dpMiddle, dpKeep, 0)->AsReference(), '[' + page->Reference() + " /XYZ 297 null 0]");
  auto orphan = std::make_shared<TPDFDestination>(nullptr, 0, 0, 0);
  EXPECT_THROW_MSG(orphan->AsReference(), EPDFError, "Page of the destination \"\" is not assigned");
  EXPECT_THROW_MSG(doc.Outlines()->Add(QStringLiteral("x"), nullptr), EPDFError,
                   "Destination object must be assigned!");
  auto named = page->CreateDestination(0, 0, 0);
  // An empty name leaves the destination unnamed, so the next call can still set one. After that
  // the name is fixed, and AsReference answers the name as a string in place of the page array.
  named->SetName("");
  named->SetName("eks");
  EXPECT_EQ(named->AsReference(), "(eks)");
  EXPECT_THROW_MSG(named->SetName("teine"), EPDFError, "Cant rename destination(eks -> teine)");

  auto root = doc.Outlines();
  // The spaces around the title are dropped when it is written, as the check of /Title shows.
  auto collapsed = root->AddItem(QStringLiteral("  Kolm last  "), page.get(), 800);
  for (int i = 0; i < 3; ++i) collapsed->AddItem(QStringLiteral("k"), page.get(), 700);
  auto expanded = root->AddItem(QStringLiteral("Avatud"), page.get(), 600);
  expanded->SetExpanded(true);
  expanded->AddItem(QStringLiteral("a"), page.get(), 500);
  auto inner = expanded->AddItem(QStringLiteral("b"), page.get(), 400);
  inner->SetExpanded(true);
  for (int i = 0; i < 4; ++i) inner->AddItem(QStringLiteral("c"), page.get(), 300);
  // Counts the descendants seen while the item is open: "a", "b" and, because "b" is expanded too,
  // its four children, 2 + 4 = 6.
  EXPECT_EQ(expanded->VisibleCount(), 6);
  expanded->SetStyle(osBold | osItalic);
  // The low byte is red, so 0x0000FF is pure red. It is written as 255 / 256 = .996, and bold with
  // italic gives /F 3.
  expanded->SetColor(0x0000FF);

  const QByteArray pdf = doc.SaveToBytes();
  ASSERT_EQ(CheckStructure(pdf), QString());
  // A collapsed item writes its count as a negative number: three hidden children give /Count -3.
  // The expanded item further down writes a positive 6.
  const QByteArray first = ObjectText(pdf, int(collapsed->ObjectNumber()));
  EXPECT_TRUE(first.contains("<</Title(Kolm last)/Parent " + root->Reference() + "/Count -3/First "))
      << first.toStdString();
  EXPECT_TRUE(first.contains("/Next " + expanded->Reference() + "/Dest [" + page->Reference() + " /XYZ 0 800 0]>>"))
      << first.toStdString();
  const QByteArray second = ObjectText(pdf, int(expanded->ObjectNumber()));
  EXPECT_TRUE(second.contains("/Count 6/First ")) << second.toStdString();
  // The two top items are linked both ways, /Next from the first and /Prev from the second, and
  // the root names them as /First and /Last.
  EXPECT_TRUE(second.contains("/Prev " + collapsed->Reference() + "/Dest [")) << second.toStdString();
  EXPECT_TRUE(second.contains("/C[.996 .000 .000]/F 3>>\r\n"));
  EXPECT_TRUE(ObjectText(pdf, int(root->ObjectNumber()))
                  .contains("<</First " + collapsed->Reference() + " /Last " + expanded->Reference() + ">>\r\n"));
  EXPECT_TRUE(pdf.contains("/Outlines " + root->Reference()));
}

// Asking for the outline root without adding an item must leave no trace in the catalog. The
// document has no page of its own making either, and the file must still pass the structure check.
TEST(PdfOutline, EmptyOutlineIsNotWritten) {
  TPDFDocument doc;
  doc.Outlines();
  const QByteArray pdf = doc.SaveToBytes();
  EXPECT_FALSE(pdf.contains("/Outlines"));
  EXPECT_EQ(CheckStructure(pdf), QString());
}

// Nine names still fit in the root node, while ten are split into kids of six and four. Sorting
// goes by byte value, so "B" (0x42) comes before "a" (0x61), and the name given first ends up
// last.
TEST(PdfOutline, NameTreesSortByBytesAndSplitIntoKids) {
  for (int count : {9, 10}) {
    SCOPED_TRACE(count);
    TPDFDocument doc;
    auto page = doc.Pages()->AddPage();
    for (int i = 0; i < count; ++i)
      page->CreateDestination(0, 0, 0)->SetName(i == 0 ? QByteArray("a") : "B" + QByteArray::number(i));
    const QByteArray pdf = doc.SaveToBytes();
    ASSERT_EQ(CheckStructure(pdf), QString());
    const int names = FindObject(pdf, "<</Dests ");
    // Split at spaces, the text is the number, "0", "obj" with "<</Dests" attached, and then the
    // object number of the tree root, hence index 3.
    const int root = ObjectText(pdf, names).split(' ')[3].toInt();
    const QByteArray rootText = ObjectText(pdf, root);
    if (count == 9) {
      EXPECT_TRUE(rootText.contains("<</Names[(B1)[")) << rootText.toStdString();
      EXPECT_TRUE(rootText.contains("(a)[" + page->Reference() + " /XYZ 0 0 0]]>>"));
    } else {
      // The kids take the two numbers right after the root. Their /Limits hold the first and last
      // name of each: B1 to B6, then B7 to a.
      EXPECT_EQ(rootText, QByteArray::number(root) + " 0 obj\r\n<</Kids[" + QByteArray::number(root + 1) + " 0 R " +
                              QByteArray::number(root + 2) + " 0 R ]>>endobj");
      EXPECT_TRUE(ObjectText(pdf, root + 1).contains("<</Limits[(B1)(B6)]\r\n/Names[(B1)"));
      EXPECT_TRUE(ObjectText(pdf, root + 2).contains("<</Limits[(B7)(a)]\r\n/Names[(B7)"));
      // The second kid holds B7, B8, B9 and a, one destination each.
      EXPECT_EQ(ObjectText(pdf, root + 2).count("/XYZ"), 4);
    }
  }
}

TEST(PdfOutline, AnnotationsActionsAndThreads) {
  TPDFDocument doc;
  auto page = doc.Pages()->AddPage();
  auto other = doc.Pages()->AddPage();
  // Rectangles are given as left, top, right, bottom with y growing upwards. The file wants the
  // lower left corner first, so {10, 50, 60, 40} is written as [10 40 60 50].
  auto link = page->AddLink(other->CreateDestination(0, 100, 0), {10, 50, 60, 40}, 0);
  auto uri = page->AddURILink("http://x/(y)", {10, 30, 60, 20}, 1);
  uri->SetBorderWidth(2);
  auto note = page->AddNote(QStringLiteral("Märkus"), {100, 200}, true);
  auto remote = page->AddRemoteLink("a.pdf", "b", {0, 10, 10, 0}, 0);
  remote->SetHighlight(hmInvert);
  // The thread starts with one bead made from its page and rectangle; the two AddBead calls bring
  // it to three.
  auto thread = doc.AddThread(page.get(), {0, 100, 100, 0}, QStringLiteral("Lugu"));
  thread->AddBead(other.get(), {0, 200, 100, 100});
  thread->AddBead(other.get(), {0, 300, 100, 200});
  doc.AddThread(other.get(), {0, 1, 1, 0}, QString());  // one bead: left out
  const QByteArray pdf = doc.SaveToBytes();
  ASSERT_EQ(CheckStructure(pdf), QString());
  // The reference "n 0 R" becomes the object header "n 0 obj", so the whole object can be
  // compared, frame included.
  EXPECT_EQ(ObjectText(pdf, int(link->ObjectNumber())), link->Reference().replace(" R", " obj") +
                                                            " <</Subtype/Link/Rect [10 40 60 50]/H/N/Dest[" +
                                                            other->Reference() + " /XYZ 0 100 0]>> endobj");
  const QByteArray uriText = ObjectText(pdf, int(uri->ObjectNumber()));
  const int action = FindObject(pdf, "<</S/URI");
  // The action is an object of its own that the link refers to by number. In its text the
  // parentheses of the address are escaped, since they would otherwise take part in delimiting the
  // PDF string.
  EXPECT_TRUE(uriText.endsWith("/BS<</S/D/W 2>>/H/N/A " + QByteArray::number(action) + " 0 R>> endobj"));
  EXPECT_EQ(ObjectText(pdf, action), QByteArray::number(action) + " 0 obj\r\n<</S/URI/URI(http://x/\\(y\\))>>endobj");
  // The action follows its link in the file.
  EXPECT_EQ(pdf.indexOf(ObjectText(pdf, action)), pdf.indexOf(uriText) + uriText.size() + 2);
  // The point {100, 200} is the upper left corner of a 20 x 20 square, hence [100 180 120 200].
  // The "ä" is written as the single byte 0xE4.
  EXPECT_TRUE(ObjectText(pdf, int(note->ObjectNumber()))
                  .endsWith("<</Subtype/Text/Rect [100 180 120 200] /Contents(M\xE4rkus) /Open true>> endobj"));
  EXPECT_TRUE(ObjectText(pdf, int(remote->ObjectNumber())).contains("/Rect [0 0 10 10]/A "));
  EXPECT_TRUE(pdf.contains("<</S/GoToR/F(a.pdf)/D(b)>>endobj"));
  EXPECT_TRUE(ObjectText(pdf, int(page->ObjectNumber())).contains("/Annots[" + link->Reference() + ' '));

  // The list of threads is the first object whose body opens with an array. It holds one
  // reference, because the thread with a single bead is not listed.
  const int list = FindObject(pdf, "obj\r\n[");
  EXPECT_EQ(ObjectText(pdf, list), QByteArray::number(list) + " 0 obj\r\n[" + thread->Reference() + " ]endobj");
  EXPECT_TRUE(pdf.contains("/Threads " + QByteArray::number(list) + " 0 R"));
  const QByteArray t = ObjectText(pdf, int(thread->ObjectNumber()));
  EXPECT_TRUE(t.contains("<</F " + QByteArray::number(thread->ObjectNumber() + 1) + " 0 R/I<</Title(Lugu)>>>>"));
  const int b1 = int(thread->ObjectNumber()) + 1;
  auto ref = [](int n) { return QByteArray::number(n) + " 0 R"; };
  const QByteArray firstBead = ObjectText(pdf, b1);
  // Numbers: first bead, then the last one (referenced by /V), then the second.
  EXPECT_TRUE(firstBead.contains("<</T " + thread->Reference() + "/V " + ref(b1 + 1) + "/N " + ref(b1 + 2) + "/P " +
                                 page->Reference() + "/R[0 0 100 100]>>"))
      << firstBead.toStdString();
  // Beads form a ring in which /N is the next and /V the previous. The last bead, numbered b1 + 1,
  // points on to the first and back to the second, which is b1 + 2.
  EXPECT_TRUE(ObjectText(pdf, b1 + 1).contains("<</V " + ref(b1 + 2) + "/N " + ref(b1) + "/P "));
  EXPECT_TRUE(ObjectText(pdf, b1 + 2).contains("<</V " + ref(b1) + "/N " + ref(b1 + 1) + "/P "));
}
