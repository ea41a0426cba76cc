#pragma once

#include "terminy/dayplan.h"
#include "terminy/imieniny.h"

#include <QDate>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QTableWidget;
namespace Ui {
class Tterminarz_f;
}

// The planner's one window: a day of 96 quarter-hour slots picked on the month calendar.
class Tterminarz_f : public QWidget
{
    Q_OBJECT
public:
    // arguments as the process got them: the program, then the title.
    explicit Tterminarz_f(QStringList arguments, QWidget *parent = nullptr);
    ~Tterminarz_f() override;

    void FormCreate();
    void SpeedButton1Click(); // Zamknij
    void SpeedButton2Click(); // Zapisz
    void SpeedButton3Click(); // Drukuj
    void MonthCalendar1Click();
    void Timer1Timer();
    void SpeedButton4Click(); // font
    void Wygaszaj();

    Ui::Tterminarz_f *ui() const { return m_ui.get(); }

    // Grid cell (column, row) as the day's rows count them: row 0 the column titles, rows
    // 1..96 the slots.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);

    const QString &PlannerTitle() const { return m_plannerTitle; }
    const QString &DataDirectory() const { return m_dataDirectory; }
    const QDate &DayDate() const { return m_dayDate; }
    const QString &DateText() const { return m_dateText; }
    int TaskCount() const { return m_taskCount; }

    // Where "today" comes from (tests fix it).
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

private:
    void buildGrid();
    void setGlyphs();
    void connectHandlers();
    void applyGridFont();
    void setWeekdayLabels();
    void splitDayDate();
    void loadDay();
    QStringList column(int column) const;

    std::unique_ptr<Ui::Tterminarz_f> m_ui;
    QTimer Timer1;
    QStringList m_arguments;
    std::function<QDate()> m_today;

    QString m_plannerTitle;
    QString m_dataDirectory;
    QDate m_dayDate;
    quint16 m_year = 0;
    quint16 m_month = 0;
    quint16 m_day = 0;
    QString m_dateText;
    int m_taskCount = 0;
    terminy::DayPlan m_dayBuffer;
    terminy::NameDayTable m_nameDayTable;
    // What the task column holds besides what was typed since.
    enum class GridDay {
        Loaded,     // the tasks of the day DateText names
        NoneLoaded, // nothing of any day: the start day's file could not be read
        AnotherDay, // the day shown before a click whose load failed
    };
    GridDay m_gridDay = GridDay::NoneLoaded;
};

extern Tterminarz_f *terminarz_f;
