/*
 * Sends a PDF held in memory to a CUPS queue as one job with one document: the job is created, the
 * data written and the document finished. A failure at these steps goes through Refused, which
 * turns CUPS's last error into text for the caller. That error is state CUPS keeps between
 * requests, so it has to be read before another one is made.
 */
#include "controls/cups_queue.h"

#include <QByteArray>
#include <cups/cups.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The queue's own message (the reason it was given to refuse jobs).
QString QueueMessage(const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    // cupsDoRequest frees the request, so only the response is left to delete.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    const char* message =
        ippGetString(ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT), 0, nullptr);
    // Copied before ippDelete, as message points into the response. A null message, from a failed
    // request or an absent attribute, becomes an empty string.
    const QString text = QString::fromUtf8(message).trimmed();
    ippDelete(response);
    return text;
}

// CUPS's answer to the request that failed; for a queue set to refuse jobs,
// with the reason it was given.
bool Refused(const QByteArray& queue, QString* error)
{
    // Read before the next request replaces them.
    const ipp_status_t status = cupsLastError();
    QString reason = QString::fromUtf8(cupsLastErrorString()).trimmed();
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        if (const QString message = QueueMessage(queue); !message.isEmpty())
            reason += u" Reason: "_s + message;
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool SendToQueue(const QString& queue, const QString& jobName, const QByteArray& pdf,
                 QString* error)
{
    const QByteArray name = queue.toUtf8();
    const QByteArray title = jobName.toUtf8();
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), 0, nullptr);
    if (job == 0)
        return Refused(name, error);
    // The steps stop at the first failure. Finishing succeeds with any status up to
    // OK_CONFLICTING, since those still mean the job was accepted.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) !=
            HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_CONFLICTING) {
        // Taken before the cancel, whose own request would replace the error.
        Refused(name, error);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return false;
    }
    return true;
}
