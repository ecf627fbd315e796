#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

// Copies the text of one string field of the named file's version information into `buffer` and
// returns the field's full length in characters, or 0 when the file has no version information,
// no translation entry or no such field (the buffer is then left as it was). The first
// translation entry chooses the string table. At most `length` - 1 characters arrive, and the
// buffer's last place always holds a terminating zero. A null buffer only measures the field;
// a buffer of length 0 or less receives nothing.
int GetFileVersionField(const QString& fileName, const char* field, char16_t* buffer, int length);

// The text pieces of a version, without any reading of files.
namespace exever {

// The longest text a field getter returns.
constexpr int MaxFieldLength = 259;
// The longest copy of the file version that MinorPart and its kin split.
constexpr int MaxSplitLength = 27;

// The text without leading and trailing blanks and control characters (all up to U+0020).
QString TrimField(QStringView text);

// The text before the first "."; empty when there is none.
QString MajorPart(const QString& version);

// Part `index` (1 is the first) of the first MaxSplitLength characters of `version`, split at
// ".": a run of several "." is one separator and leading "." are skipped. Empty when there is no
// such part.
QString SplitPart(const QString& version, int index);

}  // namespace exever

// Reads the program's own version information: each property reads it afresh, so the component
// holds nothing of its own.
class TExeVersion : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ GetCompanyName)
    Q_PROPERTY(QString FileDescription READ GetFileDescription)
    Q_PROPERTY(QString FileVersion READ GetFileVersion)
    Q_PROPERTY(QString InternalName READ GetInternalName)
    Q_PROPERTY(QString LegalCopyright READ GetLegalCopyright)
    Q_PROPERTY(QString LegalTrademarks READ GetLegalTrademarks)
    Q_PROPERTY(QString OriginalFilename READ GetOriginalFilename)
    Q_PROPERTY(QString ProductName READ GetProductName)
    Q_PROPERTY(QString ProductVersion READ GetProductVersion)
    Q_PROPERTY(QString Comments READ GetComments)
    Q_PROPERTY(QString MajorVersion READ GetMajorVersion)
    Q_PROPERTY(QString MinorVersion READ GetMinorVersion)
    Q_PROPERTY(QString Release READ GetRelease)
    Q_PROPERTY(QString Build READ GetBuild)

public:
    explicit TExeVersion(QObject* parent = nullptr);

    // The version fields of the program's own executable, trimmed (exever::TrimField) and at
    // most 259 characters long; empty when a field cannot be read.
    QString GetCompanyName() const;
    QString GetFileDescription() const;
    QString GetFileVersion() const;
    QString GetInternalName() const;
    QString GetLegalCopyright() const;
    QString GetLegalTrademarks() const;
    QString GetOriginalFilename() const;
    QString GetProductName() const;
    QString GetProductVersion() const;
    QString GetComments() const;

    // The parts of FileVersion: major before the first "."; minor, release and build the second,
    // third and fourth "."-separated parts (exever::SplitPart).
    QString GetMajorVersion() const;
    QString GetMinorVersion() const;
    QString GetRelease() const;
    QString GetBuild() const;

private:
    static QString ReadField(const char* field);
};
