// The zoom of the text areas: each shows its own font scaled, kept in Additions.ini, while its
// own font stays what the settings file and the font dialog know.
#pragma once

#include <QFont>
#include <QList>
#include <QObject>

class QAction;
class TMemo;

class TextZoom : public QObject
{
public:
    static constexpr int Normal = 100, Step = 10, Least = 50, Most = 400; // percent

    // Reads the zoom kept in `additionsFile` and shows `areas` at it; every change is kept there.
    TextZoom(const QList<TMemo *> &areas, const QString &additionsFile, QObject *parent);

    int percent() const { return m_percent; }
    void setPercent(int percent);
    void zoomIn() { setPercent(m_percent + Step); }
    void zoomOut() { setPercent(m_percent - Step); }
    void reset() { setPercent(Normal); }

    // The font the area was given, unscaled: the one to keep and to offer.
    QFont ownFont(const TMemo *area) const;

protected:
    // A font given to an area becomes its own, shown scaled; Ctrl with the wheel zooms.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Area
    {
        TMemo *memo = nullptr;
        QFont own;
    };
    void show(Area &area);

    QList<Area> m_areas;
    QString m_file;
    int m_percent = Normal;
    int m_wheel = 0; // wheel turns not yet a whole step
    bool m_showing = false;
};
