/*
 * Holds the one pointer through which record sets reach their sealing. It starts at a default that
 * reports every column as plain and writes text through as bare UTF-8, so callers need no null
 * check.
 */
#include "engine/column_sealing.h"

namespace {

class NothingSealed final : public ColumnSealing {
public:
    bool IsSealedColumn(QStringView, QStringView) const override { return false; }
    bool IsRowBound(QStringView) const override { return false; }
    std::unique_ptr<SealedColumnReader> Reader(QStringView, QStringView) const override
    {
        return nullptr;
    }
    QString UnopenedText() const override { return {}; }
    QByteArray Seal(QStringView, QStringView, qint64, const QString& text) const override
    {
        return text.toUtf8();
    }
    void KeepRowSeal(Connection&, QStringView, qint64) const override {}
};

const ColumnSealing*& Installed()
{
    static const NothingSealed none;
    // Built on the first call, so an early caller already finds the default.
    static const ColumnSealing* installed = &none;
    return installed;
}

} // namespace

const ColumnSealing& Sealing() { return *Installed(); }

void InstallColumnSealing(const ColumnSealing& sealing) { Installed() = &sealing; }
