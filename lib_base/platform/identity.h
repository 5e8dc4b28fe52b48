// Which server product the host belongs to. One identity serves the whole process; a host sets it
// before it starts threads. The texts returned are the buffers themselves and follow later changes.

#pragma once

const char* getAppName();
const char* getProductCode();
const char* getOwnerName();
void translateOwnerName();

// The name of the server's configuration file: empty until set, and at most 255 characters.
const char* getServerIniName();
void setServerIniName(const char* name);

// NUL until set. Only the first letter set counts. Unless the configuration file already has a
// name, the letter decides that name, the product code and the owner.
char getProductLetter();
void setProductLetter(char letter);
