/*
 * Joins the record sets to the sealing of whoever is signed in, mostly by passing calls on to the
 * free functions of the privacy code. No key is stored here: each call looks it up, so one object
 * serves every account in turn. Reading tries all of SignedInKeys(), while writing uses
 * SignedInKey() alone.
 */
#include "privacy/person_sealing.h"

#include "engine/column_sealing.h"
#include "engine/engine_error.h"
#include "privacy/row_seals.h"
#include "privacy/sealed_columns.h"
#include "privacy/signed_in_key.h"

namespace {

class SignedInReader final : public SealedColumnReader {
public:
    SignedInReader(QStringView table, QStringView column) : m_opener(table, column) {}
    bool IsRowBound() const override { return m_opener.IsRowBound(); }
    std::optional<QByteArray> Open(qint64 row, QByteArrayView sealed) override
    {
        // Rows read before a password change of this session hold the old seals.
        for (const DataKey* key : SignedInKeys())
            if (auto opened = m_opener.Open(*key, row, sealed))
                return opened;
        // No signed-in key opens the value, or nobody is signed in.
        return std::nullopt;
    }

private:
    ColumnOpener m_opener;
};

class PersonSealing final : public ColumnSealing {
public:
    bool IsSealedColumn(QStringView table, QStringView column) const override
    {
        // The leading :: matters: without it the name would find this member, which would call
        // itself without end.
        return ::IsSealedColumn(table, column);
    }
    bool IsRowBound(QStringView table) const override { return ::IsRowBound(table); }
    std::unique_ptr<SealedColumnReader> Reader(QStringView table, QStringView column) const override
    {
        return std::make_unique<SignedInReader>(table, column);
    }
    QString UnopenedText() const override { return ::UnopenedText(); }
    QByteArray Seal(QStringView table, QStringView column, qint64 row,
                    const QString& text) const override
    {
        const DataKey* key = SignedInKey();
        // Throwing here keeps a write without a key from going on with unsealed words.
        if (!key)
            throw EngineError(QStringLiteral("Nobody is signed in: the words cannot be sealed."));
        return SealValue(*key, table, column, row, text);
    }
    void KeepRowSeal(Connection& connection, QStringView table, qint64 row) const override
    {
        ::KeepRowSeal(connection, table, row);
    }
};

} // namespace

void InstallPersonSealing()
{
    // Static, so that the object outlives this call and stays there for the record sets.
    static const PersonSealing sealing;
    InstallColumnSealing(sealing);
}
