// A small assembler that writes byte code in the interpreter's instruction
// format, for tests and benchmarks.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Code/VM_Exec.h"

namespace vmasm {

constexpr uint32_t NO_INDEX = 0x80000000u;
constexpr uint32_t TARGET_IN_WORD = 0x20000000u;
constexpr uint32_t INSTANCE_ID = 0x40000000u;
constexpr int32_t USER = 100000;

inline uint32_t Word(uint32_t opcode, uint32_t t1 = 0, uint32_t t2 = 0, uint32_t low = 0) {
    return (opcode << 24) | ((t2 & 0xF) << 20) | ((t1 & 0xF) << 16) | (low & 0xFFFF);
}

class Assembler {
public:
    int32_t Position() const { return int32_t(m_bytes.size()); }

    void Raw(uint32_t word) { Append(&word, 4); }
    template <typename T>
    void Operand(T value) {
        Append(&value, sizeof value);
    }

    // Instructions without operand.
    void Op(uint32_t opcode, uint32_t t1 = 0, uint32_t t2 = 0, uint32_t low = 0) { Raw(Word(opcode, t1, t2, low)); }
    void PushI(int16_t value) { Op(0x84, VM_TYPE_ERROR, 0, uint16_t(value)); }
    void PushE(int16_t value) { Op(0xC0, VM_TYPE_ERROR, 0, uint16_t(value)); }
    void PushD(double value) { Op(0xC0, VM_TYPE_DOUBLE), Operand(value); }
    void PushF(float value) { Op(0xC0, VM_TYPE_FLOAT), Operand(value); }
    void PushInt(int32_t value) { Op(0xC0, VM_TYPE_INT32), Operand(value); }
    void PushL(int64_t value) { Op(0xC0, VM_TYPE_INT64), Operand(value); }
    void PushB(bool value) { Op(0xC0, VM_TYPE_BOOL), Operand(int32_t(value ? 1 : 0)); }
    void PushS(uint32_t index) { Op(0xC0, VM_TYPE_STRING), Operand(index); }
    // A variable whose target is in the word.
    void PushVar(int16_t target, int32_t id) { Op(0xC0, VM_TYPE_VALUE, 0, uint16_t(target)), Operand(Ref(id)); }
    void PushFromInstance(int32_t instanceId, int32_t id) {
        Op(0xC0, VM_TYPE_VALUE, 0, uint16_t(instanceId - USER)), Operand(Ref(id) | INSTANCE_ID);
    }
    void PushLocal(int32_t id) { Op(0xC1, VM_TYPE_VALUE), Operand(Ref(id)); }
    void PushGlobal(int32_t id) { Op(0xC2, VM_TYPE_VALUE), Operand(Ref(id)); }
    void PushBuiltin(int32_t index) { Op(0xC3, VM_TYPE_VALUE), Operand(Ref(index)); }
    // Stores the item of `valueType` below the reference.
    void Pop(int16_t target, int32_t id, uint32_t valueType = VM_TYPE_VALUE) {
        Op(0x45, VM_TYPE_VALUE, valueType, uint16_t(target)), Operand(Ref(id));
    }
    // A store into an instance given by its id: the word holds id − 100000.
    void PopToInstance(int32_t instanceId, int32_t id, uint32_t valueType = VM_TYPE_VALUE) {
        Op(0x45, VM_TYPE_VALUE, valueType, uint16_t(instanceId - USER)), Operand(Ref(id) | INSTANCE_ID);
    }
    // The reference's array index (4 bytes) is on top of the stack.
    void PopIndexed(int16_t target, int32_t id) {
        Op(0x45, VM_TYPE_VALUE, VM_TYPE_VALUE, uint16_t(target)), Operand(uint32_t(id) | TARGET_IN_WORD);
    }
    void PushIndexed(int16_t target, int32_t id) {
        Op(0xC0, VM_TYPE_VALUE, 0, uint16_t(target)), Operand(uint32_t(id) | TARGET_IN_WORD);
    }
    // left (t2) op right (t1).
    void Binary(uint32_t opcode, uint32_t left, uint32_t right, uint32_t mode = 0) {
        Op(opcode, right, left, mode << 8);
    }
    void Conv(uint32_t from, uint32_t to) { Op(0x07, from, to); }
    void Set(uint32_t kind, uint32_t left, uint32_t right) { Op(0x15, right, left, kind << 8); }
    void Call(int32_t id, int argc) { Op(0xD9, VM_TYPE_INT32, 0, uint16_t(argc)), Operand(id); }
    void Ret(uint32_t type) { Op(0x9C, type); }
    void Exit() { Op(0x9D); }
    void Popz(uint32_t type) { Op(0x9E, type); }
    void Dup(uint32_t type, uint32_t low = 0) { Op(0x86, type, 0, low); }
    // Type 15 in both nibbles: the opcode has the operand bit, the type gives it no bytes.
    void Break(uint16_t imm) { Op(0xFF, VM_TYPE_ERROR, VM_TYPE_ERROR, imm); }

    // Branches to labels, bound later.
    int32_t Label() {
        m_labels.push_back(-1);
        return int32_t(m_labels.size()) - 1;
    }
    void Bind(int32_t label) { m_labels[size_t(label)] = Position(); }
    void B(int32_t label) { Branch(0xB6, label); }
    void BT(int32_t label) { Branch(0xB7, label); }
    void BF(int32_t label) { Branch(0xB8, label); }
    void PushEnv(int32_t label) { Branch(0xBA, label); }
    void PopEnv(int32_t label) { Branch(0xBB, label); }
    void LeaveEnv() { Raw(0xBBF00000u); }

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes = m_bytes;
        for (const Fixup& f : m_fixups) {
            int32_t words = (m_labels[size_t(f.label)] - f.at) / 4;
            uint32_t word;
            std::memcpy(&word, &bytes[size_t(f.at)], 4);
            word = (word & 0xFF800000u) | (uint32_t(words) & 0x7FFFFF);
            std::memcpy(&bytes[size_t(f.at)], &word, 4);
        }
        return bytes;
    }
    VMBuffer* Build(int32_t locals = 8) const {
        std::vector<uint8_t> bytes = Bytes();
        return new VMBuffer(bytes.data(), int32_t(bytes.size()), locals);
    }

private:
    struct Fixup {
        int32_t at;
        int32_t label;
    };
    static uint32_t Ref(int32_t id) { return uint32_t(id) | NO_INDEX | TARGET_IN_WORD; }
    void Append(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + n);
    }
    void Branch(uint32_t opcode, int32_t label) {
        m_fixups.push_back({Position(), label});
        Raw(opcode << 24);
    }
    std::vector<uint8_t> m_bytes;
    std::vector<int32_t> m_labels;
    std::vector<Fixup> m_fixups;
};

}  // namespace vmasm
