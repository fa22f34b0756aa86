#pragma once
// Lengths and angles as the user reads and types them: feet, inches and fractions, decimal
// feet or inches, percentages, degrees-minutes-seconds and bearings. Independent of the locale.
//
// Writers append at buf[pos] and move pos on; every writer ends the text with a zero byte.
// Readers take a cursor that they advance, or a whole string.

using uchar = unsigned char;

// Numbers typed by the user are read wide and refused beyond this many units (inches, degrees,
// digits of a message number): a larger value is a typing slip, not a plan dimension.
constexpr long kMaxTypedNumber = 9999999;

void csc0(long n, char* buf, int& pos);
void csc16(long sixteenths, char* buf, int& pos, int withFeet);
void cscf(double x, char* buf);
void cscAll(char* buf, double inches, uchar code);
void cscAngle(char* buf, double degrees, uchar code, long offset);
void numToText(double inches, char* buf, int& len);
void numWidHi(double width, double height, char* buf, int& len);
int upCase(char* s);

long icn2(char** cursor);
long icnX(char** cursor);
long icn(char* s);
long icn16(char** cursor);
double icnf(char* s);
// icnf's number with the exponent that numbers written by other programs may carry ("1.5E-05",
// "2.5e+02"). Typed lengths keep icnf, which stops at the letter.
double icnfExp(char* s);
double icnfAll(char* s, uchar& code, int& err);
double icnAngle(char* s, uchar& code, int& err, long offset);
