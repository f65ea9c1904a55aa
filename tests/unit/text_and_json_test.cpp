/*
 * Checks two sets of helpers: text functions that count and cut by user-perceived character, and
 * JSON readers that give a default when a value is missing or has the wrong type. A slot whose
 * name ends in _data fills a table, and Qt Test runs the slot of the same name once per row. The
 * slots share no state, so they can run in any order.
 */
#include "TestRegistry.h"
#include "core/Json.h"
#include "core/Text.h"

#include <QtTest>

using namespace core;

class TextAndJsonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shorten_data()
    {
        // QFETCH finds these columns by name and type while the test runs, so a renamed or retyped
        // column must change in shorten() too.
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");

        const QString sixty(60, QLatin1Char('a'));
        QTest::newRow("60 of 60 stays") << sixty << 60 << sixty;
        // The three dots count as one character against the limit: 59 letters are kept for a limit
        // of 60, and the result is 62 long.
        QTest::newRow("61 of 60 is cut to 59 and dots")
            << sixty + QLatin1Char('b') << 60 << QString(59, QLatin1Char('a')) + QStringLiteral("...");
        QTest::newRow("line feeds become spaces") << QStringLiteral("a\nb\nc") << 10 << QStringLiteral("a b c");
        // The limit of 5 keeps 4 characters, and the space that replaces the line feed is one of
        // them: a, b, space, c.
        QTest::newRow("line feed counts once cut") << QStringLiteral("ab\ncdef") << 5 << QStringLiteral("ab c...");
        // Four family emoji (each one user-perceived character, 11 UTF-16 units).
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
        QTest::newRow("graphemes, not units: fits") << family.repeated(4) << 4 << family.repeated(4);
        QTest::newRow("graphemes, not units: cut")
            << family.repeated(5) << 4 << family.repeated(3) + QStringLiteral("...");
        QTest::newRow("combining marks stay whole")
            << QStringLiteral("e\u0301e\u0301e\u0301") << 2 << QStringLiteral("e\u0301...");
        QTest::newRow("empty") << QString() << 5 << QString();
    }
    void shorten()
    {
        QFETCH(QString, input);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(text::shorten(input, limit), expected);
    }

    void firstCharsAndLength()
    {
        const QString flags = QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"); // two flags
        QCOMPARE(text::length(flags), 2);
        QCOMPARE(text::firstChars(flags, 1), QStringLiteral("\U0001F1EB\U0001F1F7"));
        QCOMPARE(text::firstChars(QStringLiteral("abc"), 5), QStringLiteral("abc"));
        // Unlike shorten, firstChars leaves a line feed as it is.
        QCOMPARE(text::firstChars(QStringLiteral("a\nbc"), 2), QStringLiteral("a\n"));
        const QString huge(100000, QLatin1Char('x'));
        QCOMPARE(text::length(text::firstChars(huge, 1000)), 1000);
    }

    void charactersAreUserPerceived()
    {
        const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
        // Nine UTF-16 units make four characters here: CR LF counts as one, and so do the accented
        // letter and the flag.
        QCOMPARE(text::characters(QStringLiteral("a\r\ne\u0301") + flag),
            QStringList({ "a", "\r\n", QStringLiteral("e\u0301"), flag }));
        QCOMPARE(text::characters(QString()), QStringList());
    }

    void typedReadsDefault()
    {
        const QJsonObject object { { "s", "text" }, { "n", 3.5 }, { "b", true }, { "o", QJsonObject { { "k", 1 } } },
            { "x", QJsonValue::Null } };
        QCOMPARE(json::text(object, "s"), QStringLiteral("text"));
        // A value of the wrong type is not converted: the number 3.5 reads as empty text.
        QCOMPARE(json::text(object, "n"), QString());
        QCOMPARE(json::text(object, "missing", "fallback"), QStringLiteral("fallback"));
        QVERIFY(!json::optionalText(object, "x"));
        QCOMPARE(json::flag(object, "b"), true);
        QCOMPARE(json::flag(object, "s"), false);
        QCOMPARE(json::flag(object, "missing", true), true);
        QCOMPARE(json::number(object, "n"), std::optional<double>(3.5));
        QVERIFY(!json::number(object, "s"));
        QCOMPARE(json::object(object, "o").value("k").toInt(), 1);
        QVERIFY(json::object(object, "s").isEmpty());
    }

    void parseObject_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("isObject");
        QTest::newRow("object") << QByteArray(R"({"type":"hello"})") << true;
        QTest::newRow("array") << QByteArray("[1,2]") << false;
        QTest::newRow("scalar") << QByteArray("42") << false;
        QTest::newRow("string") << QByteArray("\"hello\"") << false;
        QTest::newRow("garbage") << QByteArray("{type: hello") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The length must be given because the first byte is zero; without it the array would end
        // there and repeat the empty row.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3) << false;
    }
    void parseObject()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, isObject);
        QCOMPARE(json::parseObject(raw).has_value(), isObject);
    }
};

VANTORO_TEST(TextAndJsonTest, QCoreApplication)
#include "text_and_json_test.moc"
