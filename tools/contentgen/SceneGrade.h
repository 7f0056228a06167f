#pragma once

#include <cairo.h>

#include <vector>

namespace contentgen {

// CIE L*a*b* (D65) of an sRGB colour, components 0..1.
struct Lab {
    double L = 0, a = 0, b = 0;
};
Lab labOf(double r, double g, double b);
void rgbOf(const Lab& lab, double& r, double& g, double& b);
double deltaE(const Lab& x, const Lab& y);

// How a findable object is drawn into its scene: its colours pulled toward what lies
// around it, its contrast muted, lit from the scene's light and its edges softened, so it
// reads as painted into the picture rather than stuck on it.
struct SceneGrade {
    Lab surround;                    // mean colour of the scene around the object
    double keepMean = 0.3;           // how much of the object's own mean colour stays (0: the surround's)
    double keepDetail = 0.7;         // how much of the lightness inside the object stays
    double keepChroma = 0.5;         // how much of the colour variation inside it stays
    double lightX = 0, lightY = -1;  // unit direction toward the light, in the picture's space
    double lightStrength = 9;        // lightness added on the lit side, taken on the other
    int softenPasses = 2;            // 3 by 3 blurs of the finished picture
};

// Grades the pixels of the current group (or target) surface of `cr`, an image surface:
// call it between cairo_push_group and cairo_pop_group after drawing the object.
void gradeGroup(cairo_t* cr, const SceneGrade& grade);

// Mean Delta E of the opaque pixels of an ARGB32 image against a colour.
double meanDeltaE(cairo_surface_t* image, const Lab& against);

// L*a*b* of one pixel of an ARGB32 image (its colour, whatever its alpha).
Lab pixelLab(cairo_surface_t* image, int x, int y);

// Mean L*a*b* of the opaque pixels of an ARGB32 image in the rectangle (clipped to it).
Lab meanLab(cairo_surface_t* image, int x0, int y0, int x1, int y1);

}  // namespace contentgen
