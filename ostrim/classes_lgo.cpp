/*
 * Looks up class codes and names by a linear scan of ClassesLgo, and maps every box code from 1 to
 * 8 back to "Manual" instead of its own name.
 */
#include "ostrim/classes_lgo.h"

int ClasseParaCodigo(const QString& nome)
{
    for (const ClasseLgo& c : ClassesLgo)
        if (nome == QString::fromUtf8(c.nome))
            return c.codigo;
    return 0;
}

bool EhClasseDeCaixa(int codigo)
{
    return codigo >= 1 && codigo <= 8;
}

QString CodigoParaClasse(int codigo)
{
    if (EhClasseDeCaixa(codigo))
        return ClasseManual;
    for (const ClasseLgo& c : ClassesLgo)
        if (c.codigo == codigo)
            return QString::fromUtf8(c.nome);
    return ClasseManual;
}
