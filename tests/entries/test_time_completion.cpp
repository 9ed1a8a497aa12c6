// What the time box makes of a typed time when it is left: short times with
// a or p become four-digit military time, every other text stays as typed.
#include "entries/time_completion.h"

#include <QtTest>

class TestTimeCompletion : public QObject {
    Q_OBJECT

private slots:
    void completion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const struct {
            const char* typed;
            const char* shown;
        } table[] = {
            {"9a", "0900"},       {"9p", "2100"},           {"12a", "0000"},
            {"12p", "1200"},      {"930a", "0930"},         {"1045p", "2245"},
            {"930pm", "2130"},    {"1045pm", "2245"},       {"0930am", "0930"},
            {"9:30 pm", "2130"},  {"  930a  ", "0930"},     {"930 a", "0930"},
            {"11:15A", "1115"},   {"0930", "0930"},         {"9:30", "9:30"},
            {"Lunch", "Lunch"},   {"Nap", "Nap"},           {"Trip", "Trip"},
            {"Pool", "Pool"},     {"Snack", "Snack"},       {"Trip at 9a", "Trip at 9a"},
            {"25p", "25p"},       {"1299p", "1299p"},       {"123456p", "123456p"},
            {" Trip ", " Trip "}, {"9:30 pm!", "9:30 pm!"},
        };
        for (const auto& row : table)
            QTest::newRow(row.typed)
                << QString::fromLatin1(row.typed) << QString::fromLatin1(row.shown);
    }
    void completion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(CompleteTime(typed), shown);
    }
};

QTEST_MAIN(TestTimeCompletion)
#include "test_time_completion.moc"
