// SPDX-License-Identifier: MIT
#include "ui/browse/SeriesButtonParts.h"

#include "engine/ui/RectTransform.h"
#include "ui/browse/CatalogueSprites.h"

// Fills a series header from its series info; a missing picture leaves the image as it was, and
// the title is handed over as a text id, not as finished text.
void SeriesButtonParts::SetupSeriesButton(const catalogue::SeriesInfo& seriesInfo) {
    if (seriesLogo && seriesInfo.seriesLogo) seriesLogo->SetSprite(seriesInfo.seriesLogo);
    if (seriesPattern)
        if (auto sprite = ui::browse::SeriesPicture(seriesInfo, seriesInfo.pattern))
            seriesPattern->SetSprite(sprite);
    if (seriesAccent)
        if (auto sprite = ui::browse::SeriesPicture(seriesInfo, seriesInfo.accent)) {
            seriesAccent->SetSprite(sprite);
            // The accent's size delta follows its texture, so a 300 by 120 texture gives {300,
            // 120}; without a texture the size stays.
            if (sprite->texture())
                seriesAccent->rectTransform().SetSizeDelta({static_cast<float>(sprite->texture()->width()),
                                                            static_cast<float>(sprite->texture()->height())});
        }
    if (seriesTitle) seriesTitle->SetTextByID(seriesInfo.seriesTitle);
    if (headerButton) headerButton->SetName("Series_" + seriesInfo.seriesID);
}
