#ifndef ARTGEN_SCENES_H
#define ARTGEN_SCENES_H

#include "Canvas.h"

namespace artgen {

// The background pictures of the sample themes. Skies are vertical
// gradients and everything else flat shapes, which keeps the pictures small.
void StarryNight(Canvas& canvas);
void CityLights(Canvas& canvas);
void MoonlitSea(Canvas& canvas);
void Aurora(Canvas& canvas);

void SunsetSea(Canvas& canvas);
void Dunes(Canvas& canvas);
void EmberHills(Canvas& canvas);
void WarmStripes(Canvas& canvas);

void RollingHills(Canvas& canvas);
void Bubbles(Canvas& canvas);
void Forest(Canvas& canvas);
void Fields(Canvas& canvas);

}	// namespace artgen

#endif
