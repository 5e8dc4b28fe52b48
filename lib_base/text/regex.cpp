#include "lib_base/text/regex.h"

#include <QRegExp>
#include <QString>

namespace {

std::string localText(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

} // namespace

void tRegExBase::Reset()
{
    pattern_.clear();
    caseInsensitive_ = false;
}

void tRegExBase::Clear()
{
    setError(RegExError::None);
    setMatch(0);
    Reset();
}

RegExError tRegExBase::setError(RegExError code, const char* text)
{
    errorText_ = text;
    return errorCode_ = code;
}

void tRegExBase::setMatch(int position, std::string matched, std::string group)
{
    position_ = position;
    matchedText_ = std::move(matched);
    groupText_ = std::move(group);
}

tRegEx::tRegEx(const char* pattern, bool caseInsensitive)
{
    Compile(pattern, caseInsensitive);
}

tRegEx::~tRegEx() = default;

RegExError tRegEx::Compile(const char* pattern, bool caseInsensitive)
{
    pattern_ = pattern ? pattern : "";
    caseInsensitive_ = caseInsensitive;
    setMatch(0);
    expression_ = std::make_unique<QRegExp>(
        QString::fromStdString(pattern_), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive,
        QRegExp::RegExp);
    return setError(RegExError::None);
}

RegExError tRegEx::SetPattern(const char* pattern)
{
    const std::string wanted = pattern ? pattern : "";
    if (!expression_)
        Compile(wanted.c_str(), caseInsensitive_);

    const QString previous = expression_->pattern();
    expression_->setPattern(QString::fromStdString(wanted));
    if (!expression_->isValid()) {
        const std::string reason = localText(expression_->errorString());
        expression_->setPattern(previous);
        return setError(RegExError::InvalidPattern, reason.c_str());
    }
    pattern_ = wanted;
    return setError(RegExError::None);
}

RegExError tRegEx::SetCaseInsensitive(bool on)
{
    if (expression_ && on == caseInsensitive_)
        return RegExError::None;
    return Compile(pattern_.c_str(), on);
}

RegExError tRegEx::Free()
{
    Clear();
    expression_.reset();
    return ErrorCode();
}

RegExMatch tRegEx::Match(const char* text)
{
    position_ = -1;
    if (!requireExpression())
        return RegExMatch::NoExpression;

    const int position = expression_->indexIn(QString::fromUtf8(text), 0, QRegExp::CaretAtZero);
    if (position < 0) {
        setMatch(position);
        return RegExMatch::NotFound;
    }
    setMatch(position, localText(expression_->cap(0)), localText(expression_->cap(1)));
    return RegExMatch::Found;
}

int tRegEx::AdvancePastMatch()
{
    if (!requireExpression())
        return -1;
    const int length = expression_->matchedLength();
    position_ += length;
    return length;
}

bool tRegEx::requireExpression()
{
    if (!expression_)
        setError(RegExError::NoExpression, "NULL RegEx Object");
    return expression_ != nullptr;
}

RegExError tRegEx::refuse()
{
    return setError(RegExError::Unsupported, "RegEx - invalid option");
}

int tRegEx::refuseQuery()
{
    refuse();
    return 0;
}
