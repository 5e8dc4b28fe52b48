#include "lib_base/platform/identity.h"

#include "lib_base/log.h"
#include "lib_base/text/ascii.h"
#include "lib_base/text/c_strings.h"

namespace {

struct Product {
    char letter;
    const char* iniName;
    const char* code = nullptr; // when null, the start of the file's name is both code and owner
};

constexpr Product kOtherProduct = {'\0', "zapheombrix.ini"};
constexpr Product kProducts[] = {
    {'5', "kz5srv.ini"}, {'6', "kz6srv.ini"},          {'7', "kz7srv.ini"},
    {'8', "kw8srv.ini"}, {'P', "ombrix.ini", "Pylox"}, {'T', kOtherProduct.iniName, "ZAPHE"},
};
constexpr size_t kDerivedCodeLength = 3;

char appName[64] = "kormix";
char ownerName[256] = "KZ7";
char productCode[8] = "KZ7";
char serverIniName[256] = "";
char productLetter = '\0';

const Product& productOf(char letter)
{
    const Product* found = std::ranges::find(kProducts, letter, &Product::letter);
    return found == std::end(kProducts) ? kOtherProduct : *found;
}

} // namespace

// clang-format off
const char* getAppName()       { return appName; }
const char* getProductCode()   { return productCode; }
const char* getOwnerName()     { return ownerName; }
const char* getServerIniName() { return serverIniName; }
char getProductLetter()        { return productLetter; }
// clang-format on

void translateOwnerName()
{
    copyCut(translated(ownerName), ownerName);
}

void setServerIniName(const char* name)
{
    copyCut(name ? name : "", serverIniName);
}

void setProductLetter(char letter)
{
    if (productLetter != '\0')
        return;
    productLetter = asciiUpper(letter);
    if (serverIniName[0] != '\0')
        return;

    const Product& product = productOf(productLetter);
    copyCut(product.iniName, serverIniName);
    if (product.code) {
        copyCut(product.code, productCode);
        copyCut(translated("ZAPHE"), ownerName);
    } else {
        copyCut(upperCased({product.iniName, kDerivedCodeLength}), productCode);
        copyCut(productCode, ownerName);
    }
}
