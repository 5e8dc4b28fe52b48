// What the standard header leaves behind, saved so that an object that preprocesses a second source
// need not read the header again. The stream holds one object:
//
//     object   int32 count, includes; flag is root; if so the defines, translates and commands
//     include  int32 line, string name, flag has child; if so its object
//
// The form of a table of rules is in rules/rule_stream.cpp.

#include "precomp/preprocessor.h"

namespace precomp {

void QueltPreYaccClass::StorePCH()
{
    precompiledHeader_.Clear();
    if (keepsStandardHeaderState_)
        SavePCH(precompiledHeader_);
}

bool QueltPreYaccClass::RestorePCH()
{
    if (precompiledHeader_.Size() == 0)
        return false;
    precompiledHeader_.Seek(0);
    LoadPCH(precompiledHeader_);
    return true;
}

void QueltPreYaccClass::SavePCH(TMemoryStream& stream)
{
    stream.WriteQVInt(includes_.Count());
    for (const tInclude* include : includes_)
        include->Save(stream);

    stream.WriteQVBoolean(!isIncluded());
    if (!isIncluded())
        for (const tXChgArray* table : {&DefineTable(), &TranslateTable(), &CommandTable()})
            table->Save(stream);
}

void QueltPreYaccClass::LoadPCH(TMemoryStream& stream)
{
    for (int count = stream.ReadQVInt(); count > 0; --count)
        includes_.Emplace(*this)->Load(stream);

    if (stream.ReadQVBoolean())
        for (tXChgArray* table : {&DefineTable(), &TranslateTable(), &CommandTable()})
            table->Load(stream);
}

void tInclude::Save(TMemoryStream& stream) const
{
    stream.WriteQVInt(line_);
    stream.WriteQVString(name_.c_str());
    stream.WriteQVBoolean(true);
    child_->SavePCH(stream);
}

void tInclude::Load(TMemoryStream& stream)
{
    line_ = stream.ReadQVInt();
    name_ = stream.ReadQVString().view();
    if (stream.ReadQVBoolean())
        child_->LoadPCH(stream);
}

} // namespace precomp
