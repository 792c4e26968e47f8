#include "words_qt.h"

#include <QCoreApplication>
#include <QString>

std::string TranslatedWords(const TResultWords& result)
{
    QString text;
    if (result.Lines) {
        //: Drawn in the 3D scene's stroke font, which writes Russian in Latin letters.
        text = QCoreApplication::translate("T3DWords", "Game over: %1").arg(result.Score) + QLatin1Char('\n');
        if (result.Rank > 0)
            //: Drawn in the 3D scene's stroke font, which writes Russian in Latin letters.
            text += QCoreApplication::translate("T3DWords", "High score, place %1").arg(result.Rank);
        else
            //: Drawn in the 3D scene's stroke font, which writes Russian in Latin letters.
            text += QCoreApplication::translate("T3DWords", "Not in the table");
    } else if (result.Winner == 0) {
        //: Drawn in the 3D scene's stroke font, which writes Russian in Latin letters.
        text = QCoreApplication::translate("T3DWords", "A draw");
    } else {
        //: The player's name; drawn in the 3D scene's stroke font, which writes Russian in Latin letters.
        text = QCoreApplication::translate("T3DWords", "%1 wins").arg(QString::fromStdString(result.Name));
    }
    return text.toStdString();
}
