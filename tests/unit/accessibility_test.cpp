/*
 * Checks what platform::Accessibility makes of the raw nodes a backend reports: the labels under a
 * point, the text for the front window, whether the focused field is secure, and the pattern for
 * risky labels. Each test takes its rows from the matching _data function. Apart from the pattern
 * test, each fills a fake backend, wraps it in an Accessibility and waits for the coroutine's
 * answer.
 */
#include "TestRegistry.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/fake/FakeAccessibility.h"

#include <QtTest>

using platform::AccessibleNode;

namespace {

// Leaves the subrole empty. A text that is left out is absent, which is not the same as an empty
// one; the rows for labels use both.
AccessibleNode node(const QString& role, std::optional<QString> title, std::optional<QString> description = {},
    std::optional<QString> value = {})
{
    return AccessibleNode { role, QString(), title, description, value };
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void risky_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("matches");

        // The words match in any case and anywhere in the label, as in "Move to trash or delete".
        // A hyphen ends a word, so "send-later" counts as "send".
        for (const char* label : { "Send", "sends", "Posted", "Place order", "CHECKOUT", "Payed", "Posts", "Deletes",
                 "Published", "Check out", "Pay now", "Buy", "Donate", "Transfers", "Purchase",
                 "Move to trash or delete", "send-later" })
            QTest::newRow(label) << label << true;
        // Longer words that merely begin with a risky one must not match, and of the inflected
        // forms just some do: "Posted" is in the list above, "Deleted" in this one. "Payé" guards
        // the word boundary: were é not taken as a letter, "Pay" would match in it. Two spaces in
        // "Place  order" are enough to miss.
        for (const char* label : { "Sender", "Postcard", "paying", "Deleted", "Donated", "Purchased", "Transferred",
                 "Bought", "Repost", "Place  order", "Postérieur", "Payé", "" })
            QTest::newRow(*label ? label : "empty") << label << false;
    }
    void risky()
    {
        QFETCH(QString, label);
        QFETCH(bool, matches);
        QCOMPARE(platform::Accessibility::risky().match(label).hasMatch(), matches);
    }

    void labels_data()
    {
        QTest::addColumn<QList<AccessibleNode>>("nodes");
        QTest::addColumn<QStringList>("labels");

        // The order is part of the result: the element under the point comes first, then its
        // ancestors outwards.
        QTest::newRow("a button in a group") << QList<AccessibleNode> { node("AXButton", "Pay now"),
            node("AXGroup", {}, "Checkout") } << QStringList { "Pay now", "Checkout" };
        // Without this rule, text a person typed, such as "delete everything", would be matched as
        // if it were the label of a control.
        QTest::newRow("what was typed into a field is no label")
            << QList<AccessibleNode> { node("AXTextField", {}, {}, "delete everything") } << QStringList {};
        QTest::newRow("nor into a text area")
            << QList<AccessibleNode> { node("AXTextArea", "Notes", {}, "post it") } << QStringList { "Notes" };
        QTest::newRow("a static text's value is")
            << QList<AccessibleNode> { node("AXStaticText", {}, {}, "Delete") } << QStringList { "Delete" };
        // For one node the order is title, description, value. The ancestors give their title and
        // description, but "PV" and "GV" are left out.
        QTest::newRow("element first, ancestors' values never") << QList<AccessibleNode> {
            node("AXButton", "T", "D", "V"), node("AXGroup", "PT", "PD", "PV"), node("AXWindow", "GT", "GD", "GV")
        } << QStringList { "T", "D", "V", "PT", "PD", "GT", "GD" };
        QTest::newRow("three elements at most") << QList<AccessibleNode> { node("AXButton", "1"), node("AXGroup", "2"),
            node("AXGroup", "3"), node("AXWindow", "4") }
                                                << QStringList { "1", "2", "3" };
        // Empty texts are dropped, equal ones are kept: the button gives its description, the
        // group its title, hence "OK" twice.
        QTest::newRow("empty texts and duplicates") << QList<AccessibleNode> { node("AXButton", "", "OK", ""),
            node("AXGroup", "OK") } << QStringList { "OK", "OK" };
        const QString eighty(80, QLatin1Char('t'));
        const QString forty(40, QLatin1Char('v'));
        // A text over the limit is dropped whole, not cut. Each node has one text of 80 and one of
        // 81 characters, in swapped places, so both title and description are tested on both sides
        // of the limit.
        QTest::newRow("80 characters in, 81 out")
            << QList<AccessibleNode> { node("AXButton", eighty, eighty + "t"), node("AXGroup", eighty + "t", eighty) }
            << QStringList { eighty, eighty };
        QTest::newRow("40 characters of value in")
            << QList<AccessibleNode> { node("AXCell", {}, {}, forty) } << QStringList { forty };
        QTest::newRow("41 out") << QList<AccessibleNode> { node("AXCell", {}, {}, forty + "v") } << QStringList {};
        // An e with a combining accent: two UTF-16 units but one character. Forty of them are 80
        // units and still fit the limit of 40 for a value.
        const QString accented = "e\u0301";
        // Two code points and four units that make one character, so 80 flags take 320 units and
        // pass, while 81 are dropped.
        const QString flag = "\U0001F1EB\U0001F1F7";
        QTest::newRow("limits count characters, not units")
            << QList<AccessibleNode> { node("AXButton", flag.repeated(80), flag.repeated(81), accented.repeated(40)) }
            << QStringList { flag.repeated(80), accented.repeated(40) };
        QTest::newRow("nothing under the point") << QList<AccessibleNode> {} << QStringList {};
    }
    void labels()
    {
        QFETCH(QList<AccessibleNode>, nodes);
        QFETCH(QStringList, labels);
        platform::fake::FakeAccessibility backend;
        backend.underPoint = nodes;
        platform::Accessibility accessibility(backend);
        QCOMPARE(QCoro::waitFor(accessibility.labels(QPointF(12.5, 40))), labels);
        // One entry with the half kept: the backend is asked once and the point is handed on
        // without rounding.
        QCOMPARE(backend.askedAt, QList<QPointF>({ QPointF(12.5, 40) }));
    }

    void frontWindow_data()
    {
        QTest::addColumn<bool>("inFront");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title"); // null: no focused window
        QTest::addColumn<QString>("text");

        // A null text stands for no focused window, an empty one for a window without a title.
        // Both end in the bare application name.
        const QString none;
        QTest::newRow("application and window") << true << "Mail"
                                                << "Inbox"
                                                << "Mail: Inbox";
        QTest::newRow("no focused window") << true << "Mail" << none << "Mail";
        QTest::newRow("an untitled window") << true << "Mail"
                                            << ""
                                            << "Mail";
        const QString title = QString(80, QLatin1Char('w'));
        // Unlike a label, a title that is too long is cut: of 83 characters the first 80 stay, and
        // "Mail: " does not count towards them.
        QTest::newRow("80 characters of title") << true << "Mail" << title + "xyz"
                                                << "Mail: " + title;
        QTest::newRow("nothing in front") << false << none << none << "";
    }
    void frontWindow()
    {
        QFETCH(bool, inFront);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, text);
        platform::fake::FakeAccessibility backend;
        // Otherwise `front` keeps its initial state, which stands for nothing in front.
        if (inFront)
            backend.front = platform::FrontApplication { name, title.isNull() ? std::nullopt : std::optional(title) };
        platform::Accessibility accessibility(backend);
        QCOMPARE(QCoro::waitFor(accessibility.frontWindow()), text);
    }

    void focusedIsSecure_data()
    {
        QTest::addColumn<bool>("focus");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("subrole");
        QTest::addColumn<bool>("secure");

        // The mark may sit in the subrole or in the role itself; either is enough, as this row and
        // the next show.
        QTest::newRow("secure subrole of a text field") << true << "AXTextField"
                                                        << "AXSecureTextField" << true;
        QTest::newRow("secure role") << true << "AXSecureTextField"
                                     << "" << true;
        QTest::newRow("a text field") << true << "AXTextField"
                                      << "" << false;
        QTest::newRow("a search field") << true << "AXTextField"
                                        << "AXSearchField" << false;
        QTest::newRow("no focus") << false << ""
                                  << "" << false;
    }
    void focusedIsSecure()
    {
        QFETCH(bool, focus);
        QFETCH(QString, role);
        QFETCH(QString, subrole);
        QFETCH(bool, secure);
        platform::fake::FakeAccessibility backend;
        // With no focus set the answer has to be false, not an error.
        if (focus)
            backend.focused = AccessibleNode { role, subrole, {}, {}, {} };
        platform::Accessibility accessibility(backend);
        QCOMPARE(QCoro::waitFor(accessibility.focusedIsSecure()), secure);
    }
};

// A plain QCoreApplication, so this class runs without a display.
VANTORO_TEST(AccessibilityTest, QCoreApplication)
#include "accessibility_test.moc"
