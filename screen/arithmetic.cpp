// Rounding halves to even into 16 bits, and sine and cosine over the range of angles they accept.
#include "arithmetic.h"

#include <cmath>

#include "failure.h"

namespace {

// Failure "Illegal function call" for an angle of magnitude 2^31 or more.
void check_angle(double angle) {
  if (std::fabs(angle) >= 2147483648.0) fail("Illegal function call");
}

}  // namespace

int16_t round_to_int16(float value) {
  const double exact = value;
  double whole = std::floor(exact);
  const double fraction = exact - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  if (!(whole >= -32768 && whole <= 32767)) fail("Overflow");
  return static_cast<int16_t>(whole);
}

double sine(double angle) {
  check_angle(angle);
  return std::sin(angle);
}

double cosine(double angle) {
  check_angle(angle);
  return std::cos(angle);
}
