#include "controls/one_line.h"

#include <QLineEdit>
#include <QValidator>

namespace {

bool BreaksTheLine(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// The box asks its validator after every change and takes the text it
// gives back, so this is the one gate all input passes.
class OneLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& position) const override
    {
        QString line;
        line.reserve(text.size());
        int cursor = position;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                if (i < position)
                    --cursor;
                continue; // the LF that follows stands for both
            }
            line += BreaksTheLine(text[i]) ? QChar(u' ') : text[i];
        }
        text = line;
        position = cursor;
        return Acceptable;
    }
};

} // namespace

void KeepOnOneLine(QLineEdit* box) { box->setValidator(new OneLine(box)); }
