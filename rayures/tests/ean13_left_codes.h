// The left-hand codes of the EAN-13 barcode (odd parity): the seven modules rayures draws per digit.
#pragma once

// The modules of each digit 0-9 as bits, left to right (1 a white bar, 0 a black space).
constexpr const char* ean13_left_codes[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                              "0110001", "0101111", "0111011", "0110111", "0001011"};
