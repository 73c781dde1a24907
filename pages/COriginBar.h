#pragma once

// The origin-only use of the coordinate bar shared by the project and sub-tree pages: the three
// origin boxes shown and read, the X Y Z half hidden while such a page is shown. Without a bar
// registered nothing is shown and the origin stays as it was.
namespace COriginBar {
void Show(double x0, double y0, double z0);
void Read(double& x0, double& y0, double& z0);
// For the page's hide: the X Y Z half visible again for the next page.
void Restore();
} // namespace COriginBar
