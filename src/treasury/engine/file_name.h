#pragma once

// CFileName: the names of the older exchange files, which the register export and the save
// dialog still create themselves: the participant's code, the day letter, two sequence
// characters counted in base 36 from the highest already in the folder, the extension and,
// for a short extension, the month letter. Gaps left by deleted files are not reused.

#include <QDate>
#include <QString>

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

// The day of the month as a name's letter: 1 to 9 as digits, 10 to 31 as "A" to "V".
QChar dayLetter(int day);
// A code typed in the settings as a part of a file name: the characters that would lead the
// file out of its folder, or that no file name may hold, replaced by "_".
QString fileNamePart(const QString& code);
// The month as a name's letter: 1 to 9 as digits, October to December as "A" to "C".
QChar monthLetter(int month);

class CFileName {
public:
    // `workingDate` stands in for an empty date given to Init.
    CFileName(ui::Ui& ui, QDate workingDate) : ui_(ui), workingDate_(workingDate) {}

    void Init(const QString& folder, const QString& extension, const QString& code,
              const QDate& date = {});
    // The next free name; empty, after saying so, when the day's last sequence (ZZ) is taken.
    QString сGetFileName();

protected:
    // The highest sequence among the folder's names that match the pattern; "00" for none.
    QString сGetCount(const QString& pattern);
    static QString сСompareCount(const QString& a, const QString& b);
    static QString сAddCount(const QString& sequence);

    QString m_cpatchfile;
    QString m_cextension;
    QString m_ckod_orgrp;
    QDate m_ddate;

private:
    ui::Ui& ui_;
    QDate workingDate_;
};

}  // namespace vorn::treasury
