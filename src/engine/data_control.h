#pragma once
#include "engine/recordset.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>

// A window's link to the journal: a file, a connect string, one statement.
// Refresh opens the statement and replaces the record set; lists and grids
// bound to the control follow it through RecordsetChanged.
class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(const QString& name, QObject* parent = nullptr);

    QString DatabaseName;
    QString Connect;         // ";PWD=" + the database password
    QString RecordSource;    // Jet text
    QVariantList Parameters; // values for the '?' places of RecordSource

    void Refresh();
    std::shared_ptr<::Recordset> Recordset() const { return m_recordset; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // Points the control at the shared journal with one statement and opens it.
    void Open(const QString& statement, const QVariantList& parameters = {});

signals:
    void RecordsetChanged();
    void CaptionChanged(const QString& caption);

private:
    std::shared_ptr<::Recordset> m_recordset;
    QString m_caption;
};

// ";PWD=" + the database password setting.
QString JournalConnectString();
