// The envelope printout.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

namespace cardfile {

// What one envelope prints, as the window's edits hold it; positions are read as integers here.
struct EnvelopeTexts {
    QString spacing;                 // print units
    QString senderLeft, senderTop;   // print units
    QString addressLeft, addressTop; // of the selected size, print units
    std::array<QString, 4> sender;
    QString form;
    std::array<QString, 4> recipient;
    bool landscape = false;
    bool picture = false;
    QString pictureLeft, pictureTop; // picture pixels
    QImage image;                    // null: nothing to draw
};

// The picture's target in device pixels: 2.5 device pixels a picture pixel, whatever the
// resolution; left and top rounded half to even, right and bottom truncated.
QRect envelopePictureRect(std::int32_t xp, std::int32_t yp, int width, int height);

// One envelope on the process's printer in the current print font. The caller has run the
// print dialog and read the font settings. Ends in portrait.
void printEnvelope(const EnvelopeTexts &envelope);

} // namespace cardfile
