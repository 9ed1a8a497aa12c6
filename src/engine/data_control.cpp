#include "engine/data_control.h"

#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "platform/settings.h"

DataControl::DataControl(const QString& name, QObject* parent) : QObject(parent)
{
    setObjectName(name);
}

void DataControl::Refresh()
{
    QString password;
    const qsizetype at = Connect.indexOf(QLatin1String("PWD="), 0, Qt::CaseInsensitive);
    // The password runs to the end: it may itself hold a ';'.
    if (at >= 0)
        password = Connect.mid(at + 4);
    // The file as the engine opens it: the program has opened it through the
    // journal's own opening before (the login window, first of all).
    auto connection = Connection::Open(DatabaseName, password);
    auto fresh = Recordset::Open(std::move(connection), RecordSource, Parameters);
    if (m_recordset)
        m_recordset->disconnect(this);
    m_recordset = std::move(fresh);
    emit RecordsetChanged();
}

void DataControl::setCaption(const QString& caption)
{
    m_caption = caption;
    emit CaptionChanged(caption);
}

void DataControl::Open(const QString& statement, const QVariantList& parameters)
{
    DatabaseName = gDatabasePath;
    Connect = JournalConnectString();
    RecordSource = statement;
    Parameters = parameters;
    Refresh();
}

QString JournalConnectString() { return QStringLiteral(";PWD=") + DatabasePassword(); }
